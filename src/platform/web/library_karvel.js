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

  karvel_now_ms: function() {
    var music = Module['karvelMusic'];
    if (music && music.clock) return (music.context.currentTime - music.startedAt) * 1000 + music.from * 1000 + 1e6;
    return performance.now();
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
    var music = Module['karvelMusic'];
    if (!music || !music.buffer) return;
    if (music.source) music.source.stop();
    var source = music.context.createBufferSource();
    source.buffer = music.buffer;
    source.connect(music.gain || music.context.destination);
    source.start(0, from);
    music.source = source;
    music.from = from;
    music.startedAt = music.context.currentTime;
    // The demo's clock follows the sound only while the sound really runs.
    music.clock = music.context.state === 'running';
  },

  karvel_music_stop: function() {
    var music = Module['karvelMusic'];
    if (!music || !music.source) return;
    music.source.stop();
    music.source = null;
    music.clock = false;
  },

  karvel_music_position: function() {
    var music = Module['karvelMusic'];
    if (!music || !music.source) return -1;
    return music.context.currentTime - music.startedAt + music.from;
  },

  karvel_toggle_fullscreen: function() {
    if (Module['karvelToggleFullscreen']) Module['karvelToggleFullscreen']();
  },

  karvel_show_playback: function(seconds, paused, starts, count) {
    if (!Module['karvelPlayback']) return;
    Module['karvelPlayback'](seconds, paused != 0, Array.from(HEAPF32.subarray(starts >> 2, (starts >> 2) + count)));
  },

  karvel_demo_ended: function() {
    if (Module['karvelEnded']) Module['karvelEnded']();
  },
};

mergeInto(LibraryManager.library, LibraryKarvel);
