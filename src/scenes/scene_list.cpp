/*
 * Gathers the scenes into one constant table and hands it to the program's entry together with the
 * start-up function. Nothing is run here: both the scenes and StartScenes are passed on as
 * functions for the receiver to call.
 */
#include "scenes/scene_list.h"

#include "scenes/scene_startup.h"
#include "scenes/scenes.h"

namespace {

// The order of the rows is the playing order, and scenes rely on what earlier ones left behind:
// scene_load_frame opens the "noname.mgm" that scene_frame_designer writes.
constexpr SceneEntry kScenes[] = {
    {"scene_frame_designer", scene_frame_designer},
    {"scene_clear_frame", scene_clear_frame},
    {"scene_draw_lines", scene_draw_lines},
    {"scene_scroll_view", scene_scroll_view},
    {"scene_undo_steps", scene_undo_steps},
    {"scene_menu_tour", scene_menu_tour},
    {"scene_load_frame", scene_load_frame},
    {"scene_select_object", scene_select_object},
    {"scene_transform_object", scene_transform_object},
    {"scene_object_info", scene_object_info},
    {"scene_font_size", scene_font_size},
    {"scene_keyboard_layout", scene_keyboard_layout},
    {"scene_refresh_frame", scene_refresh_frame},
    {"scene_map_view", scene_map_view},
    {"scene_zoom_window", scene_zoom_window},
    {"scene_restore_size", scene_restore_size},
    {"scene_run_program", scene_run_program},
    {"scene_transition_window", scene_transition_window},
    {"scene_music_editor", scene_music_editor},
    {"scene_music_play", scene_music_play},
    {"scene_pcx_images", scene_pcx_images},
    {"scene_film_menu", scene_film_menu},
    {"scene_new_film", scene_new_film},
    {"scene_film_frames", scene_film_frames},
    {"scene_exit_editor", scene_exit_editor},
};

}  // namespace

// The span only refers to the table, which lives as long as the program, so callers may keep it.
std::span<const SceneEntry> SceneList() {
  return kScenes;
}

Lecture TheLecture() {
  return {StartScenes, SceneList()};
}
