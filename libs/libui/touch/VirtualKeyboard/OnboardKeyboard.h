#pragma once

// The system's on-screen keyboard: the "onboard" keyboard on the session
// bus (org.onboard.Onboard, /org/onboard/Onboard/Keyboard). Replies wait at
// most a quarter second; a time-out or a reply of the wrong type reads as
// not visible. GUI thread.
namespace OnboardKeyboard {

bool isTabTipVisible();
// Shows it, starting the program when the service is absent.
void showTabTip();
void toggleTabtip();
// Starts the installed program "onboard" (that fixed name, no arguments)
// when the service is absent; with neither, logs one line.
void launchTabTip();
void closeTabTip();

}
