#pragma once
// The editor layer as at load time: no pull-down open, the editor's settings at their
// start values.

void ResetEditorLayer();
