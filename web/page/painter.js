// The browser's painter of the graphs: draws the core's drawing commands on a 2-D canvas. The
// canvas gives wide, smoothed, clipped lines as OpenGL draws them, and whole-pixel rectangles
// for the bitmap glyphs and the thin axis lines, so those land on exactly the window's pixels.
'use strict';

const Command = {
  clear: 0, colour: 1, clip: 2, unclip: 3, strip: 4, rects: 5, glyph: 6, line: 7, image: 8,
};

// The segments of a curve's strip stroked at once: a software canvas fills one long dense path
// several times slower than its pieces, which draw the same picture but for the bevel of a
// corner where a piece ends, a fraction of a pixel.
const kStripPiece = 16;

// The length of the command at commands[i], from its code.
function commandLength(commands, i) {
  switch (commands[i]) {
    case Command.clear: case Command.colour: return 4;
    case Command.clip: return 5;
    case Command.unclip: return 1;
    case Command.strip: return 3 + 2 * commands[i + 2];
    case Command.rects: return 2 + 4 * commands[i + 1];
    case Command.glyph: return 5 + glyphNumbers(commands[i + 3], commands[i + 4]);
    case Command.line: return 6;
    case Command.image: return 7 + Math.ceil(commands[i + 5] * commands[i + 6] / 3);
  }
  throw new Error('unknown drawing command ' + commands[i]);
}

// The numbers a glyph's rows take, three bytes to a number.
function glyphNumbers(width, rows) {
  return Math.ceil(((width + 7) >> 3) * rows / 3);
}

// A glyph bitmap's set bits as runs of whole pixels; (x, y) is its bottom-left pixel on the
// canvas, and its rows start at commands[at], bottom row first.
function fillGlyph(ctx, commands, at, x, y, width, rows) {
  const rowBytes = (width + 7) >> 3;
  const byte = k => (commands[at + Math.floor(k / 3)] >> (8 * (k % 3))) & 0xff;
  for (let row = 0; row < rows; ++row) {
    const bits = row * rowBytes;
    let start = -1;
    for (let col = 0; col <= width; ++col) {
      const on = col < width && (byte(bits + (col >> 3)) & (0x80 >> (col & 7)));
      if (on && start < 0) start = col;
      if (!on && start >= 0) {
        ctx.fillRect(x + start, y - row, col - start, 1);
        start = -1;
      }
    }
  }
}

// A grey raster of columns x rows levels from commands[at] (three to a number, bottom row
// first), stretched over the rectangle whose top left is (x, y), each level a block of pixels.
function drawImage(ctx, commands, at, x, y, width, height, columns, rows) {
  const raster = new OffscreenCanvas(columns, rows);
  const pixels = new ImageData(columns, rows);
  for (let k = 0; k < columns * rows; ++k) {
    const level = (commands[at + Math.floor(k / 3)] >> (8 * (k % 3))) & 0xff;
    const row = rows - 1 - Math.floor(k / columns);
    const p = 4 * (row * columns + k % columns);
    pixels.data[p] = pixels.data[p + 1] = pixels.data[p + 2] = level;
    pixels.data[p + 3] = 255;
  }
  raster.getContext('2d').putImageData(pixels, 0, 0);
  ctx.imageSmoothingEnabled = false;
  ctx.drawImage(raster, x, y, width, height);
}

function paintScene(canvas, commands) {
  const ctx = canvas.getContext('2d');
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  ctx.lineCap = 'butt';
  ctx.lineJoin = 'bevel';
  let colour = '#fff';
  for (let i = 0; i < commands.length; i += commandLength(commands, i)) {
    switch (commands[i]) {
      case Command.clear:
        ctx.fillStyle = `rgb(${commands[i + 1]},${commands[i + 2]},${commands[i + 3]})`;
        ctx.fillRect(0, 0, canvas.width, canvas.height);
        break;
      case Command.colour:
        colour = `rgb(${commands[i + 1]},${commands[i + 2]},${commands[i + 3]})`;
        ctx.fillStyle = ctx.strokeStyle = colour;
        break;
      case Command.clip:
        ctx.save();
        ctx.beginPath();
        ctx.rect(commands[i + 1], commands[i + 2], commands[i + 3], commands[i + 4]);
        ctx.clip();
        break;
      case Command.unclip:
        ctx.restore();
        ctx.fillStyle = ctx.strokeStyle = colour;
        break;
      case Command.strip: {
        const n = commands[i + 2];
        ctx.lineWidth = commands[i + 1];
        // In pieces of kStripPiece segments, each ending where the next starts.
        for (let start = 0; start + 1 < n; start += kStripPiece) {
          const end = Math.min(n, start + kStripPiece + 1);
          ctx.beginPath();
          ctx.moveTo(commands[i + 3 + 2 * start], commands[i + 4 + 2 * start]);
          for (let k = start + 1; k < end; ++k) {
            ctx.lineTo(commands[i + 3 + 2 * k], commands[i + 4 + 2 * k]);
          }
          ctx.stroke();
        }
        break;
      }
      case Command.rects:
        for (let k = i + 2; k < i + 2 + 4 * commands[i + 1]; k += 4) {
          ctx.fillRect(commands[k], commands[k + 1], commands[k + 2], commands[k + 3]);
        }
        break;
      case Command.glyph:
        fillGlyph(ctx, commands, i + 5, commands[i + 1], commands[i + 2], commands[i + 3],
                  commands[i + 4]);
        break;
      case Command.image:
        drawImage(ctx, commands, i + 7, commands[i + 1], commands[i + 2], commands[i + 3],
                  commands[i + 4], commands[i + 5], commands[i + 6]);
        break;
      case Command.line:
        ctx.lineWidth = commands[i + 1];
        ctx.beginPath();
        ctx.moveTo(commands[i + 2], commands[i + 3]);
        ctx.lineTo(commands[i + 4], commands[i + 5]);
        ctx.stroke();
        break;
    }
  }
}
