#pragma once
// Set by the movie player while it was asked for a frame that was not yet due, cleared when it
// decodes one; the window ignores Alt+Enter while it is set so a toggle never lands mid-movie.
extern unsigned char g_MovieWaiting;
