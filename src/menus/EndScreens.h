// Showing the end screens and what their Restart buttons do. Neither reloads
// the scene: a restart resets module subtrees in place.
#pragma once

class EndScreenComponent;
class LoseScreenComponent;
class WinScreenComponent;

// Closes the game and tool windows, opens the component's window, hides the
// screen crack and plays the jingle of the component's entity (if it has a
// voice).
void ShowEndScreen(EndScreenComponent& screen);
void ShowLoseScreen(LoseScreenComponent& screen);
void ShowWinScreen(WinScreenComponent& screen);
// The first lose (win) screen of the scene, if there is one.
void ShowFirstLoseScreen();
void ShowFirstWinScreen();

// The lose screen's Restart: the current module (the first one whose root is
// active) reset, the lose screen closed, the game window open, hits and
// crack cleared.
void RetryModule();
// The win screen's Restart: module 1 active and reset, the others inactive,
// the win screen closed, the game window open, hits and crack cleared.
void RestartFromModule1();
