/*
 * Calls the reset of each part of the frame layer in turn, so that player, objects, lists, edges,
 * blocks, file and view carry nothing over from earlier use.
 */
#include "frame/frame_reset.h"

#include "frame/chrome/status_bar.h"
#include "frame/format/edge_bitmap.h"
#include "frame/format/frame_file.h"
#include "frame/frame_player.h"
#include "frame/model/editor_records.h"
#include "frame/model/frame_objects.h"
#include "frame/model/frame_seams.h"
#include "frame/model/image_block.h"
#include "frame/model/view_transform.h"
#include "frame/model/wireframe.h"

void ResetFrameLayer() {
  ResetStatusBar();
  ResetPlayerState();
  ResetFrameObjects();
  ResetEditorRecords();
  ResetFrameSeams();
  ResetPointBuffer();
  clearEdges();  // an empty edge set: its state at load time
  ResetBlockBuffer();
  ResetFrameFile();
  ResetViewTransform();
}
