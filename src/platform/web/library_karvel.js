// The browser's side of Karvel's platform layer.
var LibraryKarvel = {
  $KarvelGL__deps: ['$Browser', '$GL', '$GLImmediate'],
  $KarvelGL: {
    frame: null,
    quad: null,
    programs: {},

    // attributes: the names bound to locations 0, 1, ... (default: corner).
    compile: function(gl, vertex, fragment, attributes) {
      function shader(type, text) {
        var s = gl.createShader(type);
        gl.shaderSource(s, text);
        gl.compileShader(s);
        if (!gl.getShaderParameter(s, gl.COMPILE_STATUS)) console.log('karvel shader: ' + gl.getShaderInfoLog(s));
        return s;
      }
      var p = gl.createProgram();
      gl.attachShader(p, shader(gl.VERTEX_SHADER, vertex));
      gl.attachShader(p, shader(gl.FRAGMENT_SHADER, fragment));
      (attributes || ['corner']).forEach(function(name, i) { gl.bindAttribLocation(p, i, name); });
      gl.linkProgram(p);
      return p;
    },

    texture: function(gl, format, type, width, height) {
      var t = gl.createTexture();
      gl.bindTexture(gl.TEXTURE_2D, t);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
      gl.texImage2D(gl.TEXTURE_2D, 0, format, width, height, 0, format, type, null);
      return t;
    },

    framebuffer: function(gl, colour, depthStencil) {
      var f = gl.createFramebuffer();
      gl.bindFramebuffer(gl.FRAMEBUFFER, f);
      gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, colour, 0);
      if (depthStencil) gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.DEPTH_STENCIL_ATTACHMENT, gl.TEXTURE_2D, depthStencil, 0);
      return f;
    },

    // Chromium answers most of WebGL's state queries with a round trip to
    // the GPU process, which first draws everything queued: the queries of
    // our own passes and of the glow probes cost more than a frame's drawing.
    // The state they ask for is kept here as it is set, and answered from here.
    trackState: function(gl) {
      var caps = {}, values = {}, textures = {};
      [gl.DEPTH_TEST, gl.BLEND, gl.STENCIL_TEST, gl.SCISSOR_TEST, gl.CULL_FACE].forEach(function(c) {
        caps[c] = gl.isEnabled(c);
      });
      [gl.VIEWPORT, gl.SCISSOR_BOX, gl.COLOR_WRITEMASK, gl.COLOR_CLEAR_VALUE, gl.ACTIVE_TEXTURE,
       gl.STENCIL_FUNC, gl.STENCIL_REF, gl.STENCIL_VALUE_MASK, gl.STENCIL_FAIL, gl.STENCIL_PASS_DEPTH_FAIL,
       gl.STENCIL_PASS_DEPTH_PASS, gl.STENCIL_WRITEMASK].forEach(function(name) {
        values[name] = gl.getParameter(name);
      });
      textures[values[gl.ACTIVE_TEXTURE]] = gl.getParameter(gl.TEXTURE_BINDING_2D);
      function after(name, record) {
        var call = gl[name];
        gl[name] = function() { record.apply(null, arguments); return call.apply(gl, arguments); };
      }
      after('enable', function(cap) { if (cap in caps) caps[cap] = true; });
      after('disable', function(cap) { if (cap in caps) caps[cap] = false; });
      after('viewport', function(x, y, w, h) { values[gl.VIEWPORT] = new Int32Array([x, y, w, h]); });
      after('scissor', function(x, y, w, h) { values[gl.SCISSOR_BOX] = new Int32Array([x, y, w, h]); });
      after('colorMask', function(r, g, b, a) { values[gl.COLOR_WRITEMASK] = [!!r, !!g, !!b, !!a]; });
      after('clearColor', function(r, g, b, a) {
        var unit = function(v) { return Math.min(1, Math.max(0, v)); };
        values[gl.COLOR_CLEAR_VALUE] = new Float32Array([unit(r), unit(g), unit(b), unit(a)]);
      });
      after('activeTexture', function(unit) { values[gl.ACTIVE_TEXTURE] = unit; });
      after('bindTexture', function(target, texture) {
        if (target == gl.TEXTURE_2D) textures[values[gl.ACTIVE_TEXTURE]] = texture;
      });
      after('deleteTexture', function(texture) {
        for (var unit in textures) if (textures[unit] === texture) textures[unit] = null;
      });
      function front(face) { return face == gl.FRONT || face == gl.FRONT_AND_BACK; }
      function stencilFunc(f, ref, mask) {
        values[gl.STENCIL_FUNC] = f; values[gl.STENCIL_REF] = ref; values[gl.STENCIL_VALUE_MASK] = mask >>> 0;
      }
      function stencilOp(fail, zfail, zpass) {
        values[gl.STENCIL_FAIL] = fail; values[gl.STENCIL_PASS_DEPTH_FAIL] = zfail;
        values[gl.STENCIL_PASS_DEPTH_PASS] = zpass;
      }
      after('stencilFunc', stencilFunc);
      after('stencilFuncSeparate', function(face, f, ref, mask) { if (front(face)) stencilFunc(f, ref, mask); });
      after('stencilOp', stencilOp);
      after('stencilOpSeparate', function(face, a, b, c) { if (front(face)) stencilOp(a, b, c); });
      after('stencilMask', function(mask) { values[gl.STENCIL_WRITEMASK] = mask >>> 0; });
      after('stencilMaskSeparate', function(face, mask) { if (front(face)) values[gl.STENCIL_WRITEMASK] = mask >>> 0; });
      ['drawArrays', 'drawElements', 'clear'].forEach(function(name) {
        after(name, function() { KarvelGL.stencilRead = null; });
      });
      var getParameter = gl.getParameter, isEnabled = gl.isEnabled;
      gl.getParameter = function(name) {
        if (name == gl.TEXTURE_BINDING_2D) return textures[values[gl.ACTIVE_TEXTURE]] || null;
        var v = values[name];
        if (v === undefined) return getParameter.call(gl, name);
        return typeof v === 'object' ? v.slice() : v;
      };
      gl.isEnabled = function(cap) { return cap in caps ? caps[cap] : isEnabled.call(gl, cap); };
    },

    setup: function(gl, width, height) {
      KarvelGL.trackState(gl);
      var ext = gl.getExtension('WEBGL_depth_texture');
      if (!ext) return false;
      var f = {width: width, height: height};
      f.colour = KarvelGL.texture(gl, gl.RGBA, gl.UNSIGNED_BYTE, width, height);
      f.depth = KarvelGL.texture(gl, gl.DEPTH_STENCIL, ext.UNSIGNED_INT_24_8_WEBGL, width, height);
      f.readColour = KarvelGL.texture(gl, gl.RGBA, gl.UNSIGNED_BYTE, width, height);
      f.fbo = KarvelGL.framebuffer(gl, f.colour, f.depth);
      if (gl.checkFramebufferStatus(gl.FRAMEBUFFER) != gl.FRAMEBUFFER_COMPLETE) return false;
      f.readFbo = KarvelGL.framebuffer(gl, f.readColour, null);
      f.stencilFbo = KarvelGL.framebuffer(gl, f.readColour, f.depth);
      KarvelGL.quad = gl.createBuffer();
      gl.bindBuffer(gl.ARRAY_BUFFER, KarvelGL.quad);
      gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1, 1, 1]), gl.STATIC_DRAW);
      gl.bindBuffer(gl.ARRAY_BUFFER, null);
      var vertex = 'attribute vec2 corner; void main() { gl_Position = vec4(corner, 0.0, 1.0); }';
      var size = 'uniform vec2 size; uniform sampler2D picture;';
      KarvelGL.programs.copy = KarvelGL.compile(gl, vertex,
        'precision mediump float; ' + size +
        'void main() { gl_FragColor = texture2D(picture, gl_FragCoord.xy / size); }');
      // The 24-bit depth value, spread over red (high), green and blue (low).
      KarvelGL.programs.depth = KarvelGL.compile(gl, vertex,
        'precision highp float; ' + size +
        'void main() { float v = floor(texture2D(picture, gl_FragCoord.xy / size).r * 16777215.0 + 0.5);' +
        ' float r = floor(v / 65536.0); v -= r * 65536.0; float g = floor(v / 256.0); float b = v - g * 256.0;' +
        ' gl_FragColor = vec4(r, g, b, 255.0) / 255.0; }');
      KarvelGL.programs.white = KarvelGL.compile(gl, vertex,
        'precision mediump float; void main() { gl_FragColor = vec4(1.0); }');
      gl.bindFramebuffer(gl.FRAMEBUFFER, f.fbo);
      KarvelGL.frame = f;
      return true;
    },

    // Everything a pass of our own changes, to put back for the emulation.
    save: function(gl) {
      if (GLImmediate.lastRenderer) GLImmediate.lastRenderer.cleanup();
      var caps = [gl.DEPTH_TEST, gl.BLEND, gl.STENCIL_TEST, gl.SCISSOR_TEST, gl.CULL_FACE];
      return {
        caps: caps, enabled: caps.map(function(c) { return gl.isEnabled(c); }),
        viewport: gl.getParameter(gl.VIEWPORT), scissor: gl.getParameter(gl.SCISSOR_BOX),
        colourMask: gl.getParameter(gl.COLOR_WRITEMASK), clear: gl.getParameter(gl.COLOR_CLEAR_VALUE),
        unit: gl.getParameter(gl.ACTIVE_TEXTURE), texture: null,
        stencil: [gl.getParameter(gl.STENCIL_FUNC), gl.getParameter(gl.STENCIL_REF),
                  gl.getParameter(gl.STENCIL_VALUE_MASK), gl.getParameter(gl.STENCIL_FAIL),
                  gl.getParameter(gl.STENCIL_PASS_DEPTH_FAIL), gl.getParameter(gl.STENCIL_PASS_DEPTH_PASS),
                  gl.getParameter(gl.STENCIL_WRITEMASK)]
      };
    },

    restore: function(gl, s) {
      gl.useProgram(null);
      gl.disableVertexAttribArray(0);
      gl.bindBuffer(gl.ARRAY_BUFFER, null);
      gl.bindTexture(gl.TEXTURE_2D, s.texture);
      gl.activeTexture(s.unit);
      for (var i = 0; i < s.caps.length; ++i) {
        if (s.enabled[i]) gl.enable(s.caps[i]); else gl.disable(s.caps[i]);
      }
      gl.viewport(s.viewport[0], s.viewport[1], s.viewport[2], s.viewport[3]);
      gl.scissor(s.scissor[0], s.scissor[1], s.scissor[2], s.scissor[3]);
      gl.colorMask(s.colourMask[0], s.colourMask[1], s.colourMask[2], s.colourMask[3]);
      gl.clearColor(s.clear[0], s.clear[1], s.clear[2], s.clear[3]);
      gl.stencilFunc(s.stencil[0], s.stencil[1], s.stencil[2]);
      gl.stencilOp(s.stencil[3], s.stencil[4], s.stencil[5]);
      gl.stencilMask(s.stencil[6]);
      gl.bindFramebuffer(gl.FRAMEBUFFER, KarvelGL.frame.fbo);
    },

    // Draws each step over the box (x, y, w, h) of its target (no box: the
    // whole frame) and reads the box of the last target back. A step is
    // {target, program, picture, alpha: writes alpha only}.
    pass: function(gl, box, steps) {
      var f = KarvelGL.frame;
      var s = KarvelGL.save(gl);
      gl.activeTexture(gl.TEXTURE0);
      s.texture = gl.getParameter(gl.TEXTURE_BINDING_2D);
      gl.disable(gl.DEPTH_TEST); gl.disable(gl.BLEND); gl.disable(gl.CULL_FACE);
      // A read covers its box only: the quad is drawn over the box alone
      // (the shaders place pixels by gl_FragCoord).
      if (box) {
        gl.viewport(box[0], box[1], box[2], box[3]);
        gl.enable(gl.SCISSOR_TEST); gl.scissor(box[0], box[1], box[2], box[3]);
      } else {
        gl.viewport(0, 0, f.width, f.height);
        gl.disable(gl.SCISSOR_TEST);
      }
      gl.bindBuffer(gl.ARRAY_BUFFER, KarvelGL.quad);
      gl.enableVertexAttribArray(0);
      gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
      steps.forEach(function(step) { KarvelGL.step(gl, step); });
      var pixels = null;
      if (box) {
        pixels = new Uint8Array(box[2] * box[3] * 4);
        gl.readPixels(box[0], box[1], box[2], box[3], gl.RGBA, gl.UNSIGNED_BYTE, pixels);
      }
      KarvelGL.restore(gl, s);
      return pixels;
    },

    step: function(gl, step) {
      var f = KarvelGL.frame, program = step.program;
      gl.bindFramebuffer(gl.FRAMEBUFFER, step.target);
      gl.colorMask(!step.alpha, !step.alpha, !step.alpha, true);
      if (program === KarvelGL.programs.white) {
        // Nothing, then white where the stencil holds 1.
        gl.clearColor(0, 0, 0, 0);
        gl.clear(gl.COLOR_BUFFER_BIT);
        gl.enable(gl.STENCIL_TEST);
        gl.stencilFunc(gl.EQUAL, 1, 1);
        gl.stencilOp(gl.KEEP, gl.KEEP, gl.KEEP);
        gl.stencilMask(0);
      } else {
        gl.disable(gl.STENCIL_TEST);
      }
      if (!program.uniforms) {
        program.uniforms = {size: gl.getUniformLocation(program, 'size'),
                            picture: gl.getUniformLocation(program, 'picture')};
      }
      gl.useProgram(program);
      gl.uniform2f(program.uniforms.size, f.width, f.height);
      gl.uniform1i(program.uniforms.picture, 0);
      gl.bindTexture(gl.TEXTURE_2D, step.picture || null);
      gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
    },

    // The stencil of the box the last depth read covered, read with it;
    // any draw or clear makes it stale.
    stencilRead: null,
  },

  // The face batch's runs: one vertex buffer, a program per kind of run.
  $KarvelRuns__deps: ['$KarvelGL', '$GLEmulation', '$GLImmediate'],
  $KarvelRuns: {
    buffer: null,
    programs: {},

    vertexShader: [
      'attribute vec3 position; attribute vec4 colour; attribute vec2 uv;',
      'uniform mat4 modelView; uniform mat4 projection;',
      'varying vec4 v_colour; varying vec2 v_uv; varying float v_eyeDistance;',
      'void main() {',
      '  vec4 eye = modelView * vec4(position, 1.0);',
      '  gl_Position = projection * eye;',
      // Fixed-function OpenGL clamps vertex colours to 0..1.
      '  v_colour = clamp(colour, 0.0, 1.0);',
      '  v_uv = uv;',
      '  v_eyeDistance = abs(eye.z);',
      '}'].join('\n'),

    // TEXTURED 0/1, BLEND 0/1 (texture environment), FOG 0 off, 1 exp2, 2 linear, 3 exp.
    fragmentShader: [
      'precision highp float;',
      'uniform sampler2D picture; uniform vec4 environment; uniform vec4 fogColour;',
      'uniform vec3 fog;',  // density, end, 1 / (end - start)
      'varying vec4 v_colour; varying vec2 v_uv; varying float v_eyeDistance;',
      'void main() {',
      '  vec4 c = v_colour;',
      '#if TEXTURED',
      '  vec4 t = texture2D(picture, v_uv);',
      '#if BLEND',
      '  c = vec4(c.rgb * (vec3(1.0) - t.rgb) + environment.rgb * t.rgb, c.a * t.a);',
      '#else',
      '  c *= t;',
      '#endif',
      '#endif',
      '#if FOG == 1',
      '  float f = exp(-fog.x * fog.x * v_eyeDistance * v_eyeDistance);',
      '#elif FOG == 2',
      '  float f = (fog.y - v_eyeDistance) * fog.z;',
      '#elif FOG == 3',
      '  float f = exp(-fog.x * v_eyeDistance);',
      '#endif',
      '#if FOG',
      '  c.rgb = mix(fogColour.rgb, c.rgb, clamp(f, 0.0, 1.0));',
      '#endif',
      '  gl_FragColor = c;',
      '}'].join('\n'),

    program: function(gl, textured, blend, fog) {
      var key = textured + 2 * blend + 4 * fog;
      var p = KarvelRuns.programs[key];
      if (p) return p;
      var defines = '#define TEXTURED ' + textured + '\n#define BLEND ' + blend + '\n#define FOG ' + fog + '\n';
      var program = KarvelGL.compile(gl, KarvelRuns.vertexShader, defines + KarvelRuns.fragmentShader,
                                     ['position', 'colour', 'uv']);
      p = {program: program};
      ['modelView', 'projection', 'picture', 'environment', 'fogColour', 'fog'].forEach(function(name) {
        p[name] = gl.getUniformLocation(program, name);
      });
      KarvelRuns.programs[key] = p;
      return p;
    },

    fogKind: function() {
      if (!GLEmulation.fogEnabled) return 0;
      if (GLEmulation.fogMode == 0x801) return 1;   // GL_EXP2
      if (GLEmulation.fogMode == 0x2601) return 2;  // GL_LINEAR
      return 3;
    },
  },

  karvel_draw_run__deps: ['$KarvelRuns'],
  karvel_draw_run: function(mode, vertices, count, textured, blend, colour) {
    var gl = GLctx;
    // The emulation's own draws set up their program and arrays again
    // after this one.
    if (GLImmediate.lastRenderer) GLImmediate.lastRenderer.cleanup();
    GLImmediate.fixedFunctionProgram = 0;
    var fog = KarvelRuns.fogKind();
    var p = KarvelRuns.program(gl, textured, textured ? blend : 0, fog);
    gl.useProgram(p.program);
    gl.uniformMatrix4fv(p.modelView, false, GLImmediate.matrix[0]);
    gl.uniformMatrix4fv(p.projection, false, GLImmediate.matrix[1]);
    if (textured) {
      gl.uniform1i(p.picture, 0);
      if (blend) gl.uniform4fv(p.environment, HEAPF32.subarray(colour >> 2, (colour >> 2) + 4));
    }
    if (fog) {
      gl.uniform4fv(p.fogColour, GLEmulation.fogColor);
      var range = GLEmulation.fogEnd - GLEmulation.fogStart;
      gl.uniform3f(p.fog, GLEmulation.fogDensity, GLEmulation.fogEnd, range != 0 ? 1 / range : 0);
    }
    if (!KarvelRuns.buffer) KarvelRuns.buffer = gl.createBuffer();
    gl.bindBuffer(gl.ARRAY_BUFFER, KarvelRuns.buffer);
    gl.bufferData(gl.ARRAY_BUFFER, HEAPF32.subarray(vertices >> 2, (vertices >> 2) + 9 * count), gl.STREAM_DRAW);
    gl.enableVertexAttribArray(0);
    gl.enableVertexAttribArray(1);
    gl.enableVertexAttribArray(2);
    gl.vertexAttribPointer(0, 3, gl.FLOAT, false, 36, 0);
    gl.vertexAttribPointer(1, 4, gl.FLOAT, false, 36, 12);
    gl.vertexAttribPointer(2, 2, gl.FLOAT, false, 36, 28);
    gl.drawArrays(mode, 0, count);
    gl.disableVertexAttribArray(0);
    gl.disableVertexAttribArray(1);
    gl.disableVertexAttribArray(2);
    gl.bindBuffer(gl.ARRAY_BUFFER, null);
    GLImmediate.lastArrayBuffer = null;
    gl.useProgram(null);
  },

  karvel_create_context__deps: ['$KarvelGL'],
  karvel_create_context: function(width, height) {
    var canvas = Module['canvas'];
    canvas.width = width;
    canvas.height = height;
    var ctx = Browser.createContext(canvas, true, true,
      {depth: true, stencil: true, alpha: false, antialias: false, preserveDrawingBuffer: false});
    if (!ctx) return 0;
    return KarvelGL.setup(GLctx, width, height) ? 1 : 0;
  },

  karvel_present__deps: ['$KarvelGL'],
  karvel_present: function() {
    var f = KarvelGL.frame;
    if (f) KarvelGL.pass(GLctx, null, [{target: null, program: KarvelGL.programs.copy, picture: f.colour}]);
    if (Module['karvelFrameTimes']) Module['karvelFrameTimes'].push(performance.now());
  },

  // The glow probes read the stencil of a box right after its depth when
  // the stencil test is on: both come from one read-back, which waits for
  // the GPU process to draw everything queued.
  karvel_read_depth__deps: ['$KarvelGL'],
  karvel_read_depth: function(x, y, width, height, out) {
    var gl = GLctx, f = KarvelGL.frame, box = [x, y, width, height];
    var steps = [{target: f.readFbo, program: KarvelGL.programs.depth, picture: f.depth}];
    var stencil = gl.isEnabled(gl.STENCIL_TEST);
    if (stencil) steps.push({target: f.stencilFbo, program: KarvelGL.programs.white, alpha: true});
    var p = KarvelGL.pass(gl, box, steps);
    for (var i = 0; i < width * height; ++i)
      HEAPF32[(out >> 2) + i] = (p[4 * i] * 65536 + p[4 * i + 1] * 256 + p[4 * i + 2]) / 16777215;
    if (stencil) KarvelGL.stencilRead = {box: box, pixels: p};
  },

  karvel_read_stencil__deps: ['$KarvelGL'],
  karvel_read_stencil: function(x, y, width, height, out) {
    var f = KarvelGL.frame, last = KarvelGL.stencilRead, box = [x, y, width, height];
    var same = last && box.every(function(v, i) { return v == last.box[i]; });
    var p = same ? last.pixels : KarvelGL.pass(GLctx, box, [{target: f.stencilFbo, program: KarvelGL.programs.white}]);
    for (var i = 0; i < width * height; ++i) HEAPU8[out + i] = p[4 * i + 3] > 127 ? 1 : 0;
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

autoAddDeps(LibraryKarvel, '$KarvelGL');
mergeInto(LibraryManager.library, LibraryKarvel);
