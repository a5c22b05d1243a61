#pragma once
// Writable views of the tables in use, for tests that run a window with a text or a picture name
// of their own. The game itself only reads them, through Resources(), Tuning() and Texts().
#include "game/data/Config.h"

ResourceTable& EditResources();
TuningTable& EditTuning();
TextTable& EditTexts();
