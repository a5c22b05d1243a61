#pragma once
// What a frame of a modal window says through its Update: still open, answered OK (yes,
// continue), or answered Cancel (no, leave, closed).
namespace engine {

enum DialogResult : int { kDialogOpen = 0, kDialogOk = 1, kDialogCancel = -1 };

}  // namespace engine
