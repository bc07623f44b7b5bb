/*
 * Storage for the player's name: 31 characters and a terminating null.
 */
#include "game/player.h"

char playerName[32];
