// The name entered at the last low score, offered at the next one.
#pragma once

extern char playerName[32];
