#pragma once
// Waiting on the user-interface thread without freezing the window. A flow
// that must wait there (connection retries, a slow server) hands the blocking
// part to a helper thread while the event loop keeps turning: the window
// paints and answers the desktop, queued work and timers run, and input from
// the user is held back until the wait is over, so the flow's order stays.

#include <chrono>
#include <functional>

// On the application's main thread: runs `is` on a helper thread while the
// event loop turns without user input, then raises again what `is` threw.
// On any other thread, or without an application object: runs `is` directly.
void DonguyuCevirerekCalistir(const std::function<void()> &is);

// Sleeps on other threads; on the main thread turns the event loop without
// user input for that long.
void DonguyuCevirerekBekle(std::chrono::milliseconds sure);

// Whether a call of the two above is turning the main thread's loop now.
bool DonguBeklemesiSuruyor();
