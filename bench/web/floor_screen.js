// The floor's one canvas, made and drawn as the web display makes and draws a window's.
mergeInto(LibraryManager.library, {
  floor_present: function(rgba, width, height) {
    var canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    canvas.style.position = 'absolute';
    document.getElementById('desk').appendChild(canvas);
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    canvas.getContext('2d', {alpha: false}).putImageData(new ImageData(pixels, width, height), 0, 0);
  }
});
