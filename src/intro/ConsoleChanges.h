// The two console rewrites of the intro script.
#pragma once
#include "intro/IntroAction.h"

// Every line becomes 200 random printable characters, about one in five a
// space. Colours stay.
void ScrambleConsole(ConsoleLines& lines);

// From the first "Running diagnostics..." line upwards, a staircase that loses
// one character per line from "Running Diagno" down to "Runn"; the lines above
// read "Run" in red. Without such a line the console stays as it is.
void TruncateDiagnostics(ConsoleLines& lines);
