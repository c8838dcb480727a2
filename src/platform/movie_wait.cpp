/*
 * Defines the flag shared by the movie player and the window, starting clear.
 */
#include "platform/movie_wait.h"

unsigned char g_MovieWaiting = 0;
