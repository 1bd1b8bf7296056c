#pragma once
// Every key of the UI text file, in the order the text table reads them. One list serves both the members
// of the table and the reading, so the two cannot drift apart.
//   SINGLE(key)          one text
//   FAMILY(key, count)   the numbered texts key1 to key<count>

// clang-format off
#define TESSEL_UI_TEXT_KEYS(SINGLE, FAMILY)                                                                  \
    SINGLE(tc_title) SINGLE(tc_mutex) SINGLE(tc_config) SINGLE(tc_exit) SINGLE(tc_version) SINGLE(tc_web)     \
    SINGLE(tc_facebook) SINGLE(tc_twitter) SINGLE(tc_restore) SINGLE(tc_ok) SINGLE(tc_cancel)                 \
    SINGLE(tc_apply) SINGLE(tc_protitle) SINGLE(tc_proname) SINGLE(tc_tips2) SINGLE(tc_click)                 \
    SINGLE(tc_menu) SINGLE(tc_middle) SINGLE(tc_forward) SINGLE(tc_back) SINGLE(tc_scrollup)                  \
    SINGLE(tc_scrolldown) SINGLE(tc_dclick) SINGLE(tc_mac_def) SINGLE(tc_key_off) SINGLE(tc_combokey)        \
    SINGLE(tc_media) SINGLE(tc_snipe) SINGLE(tc_reportsw) SINGLE(tc_three) SINGLE(tc_rgb) SINGLE(tc_rgbsw)   \
    SINGLE(tc_stroke) SINGLE(tc_mdsw) SINGLE(tc_titlt1) SINGLE(tc_titlt2) SINGLE(tc_dpi) SINGLE(tc_dpiadd)   \
    SINGLE(tc_dpisub) SINGLE(tc_dpiloop) SINGLE(tc_customkey) SINGLE(tc_hz) SINGLE(tc_keysnipe)              \
    SINGLE(tc_keysnipe2)                                                                                     \
    FAMILY(tc_chiji, 20)                                                                                     \
    SINGLE(tc_fire) SINGLE(tc_fire1) SINGLE(tc_fire2) SINGLE(tc_fire3) SINGLE(tc_PL) SINGLE(tc_stop)         \
    SINGLE(tc_pre_media) SINGLE(tc_next_media) SINGLE(tc_vol_up) SINGLE(tc_vol_dw) SINGLE(tc_mute)           \
    SINGLE(tc_kbmedia_stop) SINGLE(tc_kbmedia_search) SINGLE(tc_kbmedia_mail) SINGLE(tc_kbmedia_main)        \
    SINGLE(tc_kbmedia_explore) SINGLE(tc_kbmedia_cal) SINGLE(tc_kbmedia_refresh) SINGLE(tc_kbmedia_favor)    \
    SINGLE(tc_kbmedia_msel) SINGLE(tc_macro) SINGLE(tc_macro_stop) SINGLE(tc_macro_start)                    \
    SINGLE(tc_macro_list) SINGLE(tc_macro_key_list) SINGLE(tc_macro_auto) SINGLE(tc_macro_loop)              \
    SINGLE(tc_macro_loop1) SINGLE(tc_macro_loop2) SINGLE(tc_macro_loop3)                                     \
    FAMILY(tc_macro_msg, 37)                                                                                 \
    FAMILY(tc_msg, 30)                                                                                       \
    FAMILY(tc_ms, 21)                                                                                        \
    FAMILY(tc_kb, 7)                                                                                         \
    FAMILY(tc_ms_led, 15)                                                                                    \
    FAMILY(tc_ms2_led, 15)                                                                                   \
    FAMILY(tc_ms3_led, 10)                                                                                   \
    FAMILY(tc_kb_led, 17)                                                                                    \
    FAMILY(tc_pad_led, 15)                                                                                   \
    FAMILY(tc_game_mode, 10)                                                                                 \
    FAMILY(tc_adv_str, 10)                                                                                   \
    FAMILY(tc_bullet, 20)                                                                                    \
    FAMILY(tc_hw, 4)                                                                                         \
    SINGLE(tc_brightness) SINGLE(tc_speed) SINGLE(tc_direct)                                                 \
    SINGLE(tc_colourful) SINGLE(tc_paint_colour) SINGLE(tc_fill_all) SINGLE(tc_lock_group) SINGLE(tc_keyset)  \
    SINGLE(tc_kb_keyhint)                                                                                    \
    SINGLE(tc_snipe_ask) SINGLE(tc_clr_tip) SINGLE(tc_clr_tip2) SINGLE(tc_clr_tip3) SINGLE(tc_del_profile)   \
    SINGLE(tc_lang_name) FAMILY(tc_skin, 2) SINGLE(tc_tray_told)                                             \
    FAMILY(tc_sys_str, 5)                                                                                    \
    FAMILY(tc_ex, 6)                                                                                         \
    FAMILY(tc_gunname, 7)                                                                                    \
    SINGLE(tc_searching) SINGLE(tc_gestures) SINGLE(tc_gesture) FAMILY(tc_follow, 26)                       \
    FAMILY(tc_devstate, 2)
// clang-format on
