#pragma once
// The wait ball that turns in the frame's wait box while the interface thread is busy with a
// screen change. At most one ball thread runs: a start joins the previous one first.

// Sets g_WaitAnimRunning and starts the ball thread.
void StartWaitBall();
// Clears g_WaitAnimRunning and waits for the ball thread to end (at most one step, 40 ms).
// Called at shut-down, before the back buffer goes.
void StopWaitBall();
// Whether a ball thread has been started and not yet joined.
bool WaitBallThreadStarted();

// The ball thread's loop; the argument is not used.
void WaitAnimThread(void* unused);
