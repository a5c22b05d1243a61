#include "game/data/GameIdentity.h"
