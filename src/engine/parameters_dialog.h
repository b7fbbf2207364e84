#pragma once
// The Parameters dialog that the pacing key poll opens on Enter: the editor's cursor step
// and the action delay, edited in a dialog of the widget toolkit.

#include <cstdint>

// Builds, runs and disposes of the dialog; key = 13 (accepted) or 27.
void RunParametersDialog(std::uint8_t& key);

// Start-up step: the pacing key poll opens this dialog.
void InstallParametersDialog();
