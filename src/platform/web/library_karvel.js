// The browser's side of Karvel's platform layer.
var LibraryKarvel = {
  // The WebGL 1 context on the page's canvas, with depth and stencil; the
  // drawing layer draws into a frame of its own (its depth and stencil are
  // read back from a depth texture) and copies it to the canvas.
  karvel_create_context__deps: ['$Browser', '$GL'],
  karvel_create_context: function(width, height) {
    var canvas = Module['canvas'];
    canvas.width = width;
    canvas.height = height;
    var ctx = Browser.createContext(canvas, true, true,
      {depth: true, stencil: true, alpha: false, antialias: false, preserveDrawingBuffer: false});
    if (!ctx) return 0;
    return GLctx.getExtension('WEBGL_depth_texture') ? 1 : 0;
  },

  karvel_present: function() {
    if (Module['karvelFrameTimes']) Module['karvelFrameTimes'].push(performance.now());
  },

  // The page keeps the sound and its clock (karvel.js).
  karvel_now_ms: function() {
    return Module['karvelNow'] ? Module['karvelNow']() : performance.now();
  },

  karvel_page_text: function(text, y, lit) {
    if (Module['karvelLoadingLine']) Module['karvelLoadingLine'](UTF8ToString(text), y, lit != 0);
  },

  karvel_page_message: function(title, text) {
    if (Module['karvelMessage']) Module['karvelMessage'](UTF8ToString(title), UTF8ToString(text));
  },

  karvel_music_ready: function() {
    var music = Module['karvelMusic'];
    return music && music.buffer ? 1 : 0;
  },

  karvel_music_play: function(from) {
    if (Module['karvelMusicPlay']) Module['karvelMusicPlay'](from);
  },

  karvel_music_stop: function() {
    if (Module['karvelMusicStop']) Module['karvelMusicStop']();
  },

  karvel_music_position: function() {
    return Module['karvelMusicPosition'] ? Module['karvelMusicPosition']() : -1;
  },

  karvel_toggle_fullscreen: function() {
    if (Module['karvelToggleFullscreen']) Module['karvelToggleFullscreen']();
  },

  karvel_show_playback: function(seconds, paused, starts, count) {
    if (!Module['karvelPlayback']) return;
    Module['karvelPlayback'](seconds, paused != 0, Array.from(HEAPF32.subarray(starts >> 2, (starts >> 2) + count)));
  },

  karvel_demo_ended: function(end, start) {
    if (Module['karvelEnded']) Module['karvelEnded'](end, start);
  },
};

mergeInto(LibraryManager.library, LibraryKarvel);
