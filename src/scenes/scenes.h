#pragma once
// The 25 scenes of the lecture, in playing order. Each is a straight sequence of pauses,
// glides, menu mock-ups, window sections, scripted widgets, drawing and frame records.

void scene_frame_designer();
void scene_clear_frame();
void scene_draw_lines();
void scene_scroll_view();
void scene_undo_steps();
void scene_menu_tour();
void scene_load_frame();
void scene_select_object();
void scene_transform_object();
void scene_object_info();
void scene_font_size();
void scene_keyboard_layout();
void scene_refresh_frame();
void scene_map_view();
void scene_zoom_window();
void scene_restore_size();
void scene_run_program();
void scene_transition_window();
void scene_music_editor();
void scene_music_play();
void scene_pcx_images();
void scene_film_menu();
void scene_new_film();
void scene_film_frames();
void scene_exit_editor();
