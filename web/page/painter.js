// The browser's painter of the graphs: draws the core's drawing commands on a 2-D canvas. The
// canvas gives wide, smoothed, clipped lines as OpenGL draws them, and whole-pixel rectangles
// for the bitmap glyphs and the thin axis lines, so those land on exactly the window's pixels.
'use strict';

const Command = {clear: 0, colour: 1, clip: 2, unclip: 3, strip: 4, segments: 5, glyph: 6, panel: 7};

// The segments of a curve's strip stroked at once: a software canvas fills one long dense path
// several times slower than its pieces, which draw the same picture but for the bevel of a
// corner where a piece ends, a fraction of a pixel.
const kStripPiece = 16;

function cssColour(r, g, b) {
  const byte = v => Math.round(Math.min(Math.max(v, 0), 1) * 255);
  return `rgb(${byte(r)},${byte(g)},${byte(b)})`;
}

// An unsmoothed line of whole pixels as OpenGL rasterises an axis-aligned one. One pixel wide:
// the pixels whose diamond it leaves, which depends on how far off a pixel centre it runs.
// Wider: a rectangle covering the pixel centres within width / 2 of it. Lines at an angle
// (none are drawn today) are stroked.
function fillSegment(ctx, height, width, x0, y0, x1, y1) {
  // The pixels from a to b along the line and across it, counted from the bottom left.
  const span = (a, b, at) => {
    if (width === 1) {
      // A line on a pixel edge belongs to the pixel below or left of it.
      const pixel = Math.ceil(at) - 1;
      const off = Math.abs(at - pixel - 0.5);
      return [Math.floor(a + off), Math.floor(b + off), pixel, 1];
    }
    // Along the line Mesa moves both ends half a pixel back and keeps the centres after the
    // first end up to the second.
    const first = Math.ceil(at - width / 2 - 0.5);
    return [Math.floor(a), Math.floor(b), first, Math.ceil(at + width / 2 - 0.5) - first];
  };
  if (x0 === x1) {
    const [from, to, column, across] = span(Math.min(y0, y1), Math.max(y0, y1), x0);
    ctx.fillRect(column, height - to, across, to - from);
  } else if (y0 === y1) {
    const [from, to, row, across] = span(Math.min(x0, x1), Math.max(x0, x1), y0);
    ctx.fillRect(from, height - row - across, to - from, across);
  } else {
    ctx.lineWidth = width;
    ctx.beginPath();
    ctx.moveTo(x0, height - y0);
    ctx.lineTo(x1, height - y1);
    ctx.stroke();
  }
}

// A glyph bitmap's set bits as runs of whole pixels; (x, y) is its bottom-left pixel, counted
// from the bottom, and its rows start at commands[at], bottom row first.
function fillGlyph(ctx, height, commands, at, x, y, width, rows) {
  const rowBytes = (width + 7) >> 3;
  for (let row = 0; row < rows; ++row) {
    const bits = at + row * rowBytes;
    let start = -1;
    for (let col = 0; col <= width; ++col) {
      const on = col < width && (commands[bits + (col >> 3)] & (0x80 >> (col & 7)));
      if (on && start < 0) start = col;
      if (!on && start >= 0) {
        ctx.fillRect(x + start, height - y - row - 1, col - start, 1);
        start = -1;
      }
    }
  }
}

function paintScene(canvas, commands) {
  const ctx = canvas.getContext('2d');
  const height = canvas.height;
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  ctx.lineCap = 'butt';
  ctx.lineJoin = 'bevel';
  let colour = '#fff';
  let i = 0;
  while (i < commands.length) {
    switch (commands[i]) {
      case Command.clear:
        ctx.fillStyle = cssColour(commands[i + 1], commands[i + 2], commands[i + 3]);
        ctx.fillRect(0, 0, canvas.width, height);
        i += 4;
        break;
      case Command.colour:
        colour = cssColour(commands[i + 1], commands[i + 2], commands[i + 3]);
        ctx.fillStyle = ctx.strokeStyle = colour;
        i += 4;
        break;
      case Command.clip: {
        const [x0, y0, x1, y1] = commands.subarray(i + 1, i + 5);
        ctx.save();
        ctx.beginPath();
        ctx.rect(x0, height - y1, x1 - x0, y1 - y0);
        ctx.clip();
        i += 5;
        break;
      }
      case Command.unclip:
        ctx.restore();
        ctx.fillStyle = ctx.strokeStyle = colour;
        i += 1;
        break;
      case Command.strip: {
        const width = commands[i + 1], n = commands[i + 2];
        ctx.lineWidth = width;
        // In pieces of kStripPiece segments, each ending where the next starts.
        for (let start = 0; start + 1 < n; start += kStripPiece) {
          const end = Math.min(n, start + kStripPiece + 1);
          ctx.beginPath();
          ctx.moveTo(commands[i + 3 + 2 * start], height - commands[i + 4 + 2 * start]);
          for (let k = start + 1; k < end; ++k) {
            ctx.lineTo(commands[i + 3 + 2 * k], height - commands[i + 4 + 2 * k]);
          }
          ctx.stroke();
        }
        i += 3 + 2 * n;
        break;
      }
      case Command.segments: {
        const width = commands[i + 1], n = commands[i + 2];
        for (let k = 0; k + 1 < n; k += 2) {
          const p = i + 3 + 2 * k;
          fillSegment(ctx, height, width, commands[p], commands[p + 1], commands[p + 2],
                      commands[p + 3]);
        }
        i += 3 + 2 * n;
        break;
      }
      case Command.glyph: {
        const [x, y, width, rows] = commands.subarray(i + 1, i + 5);
        fillGlyph(ctx, height, commands, i + 5, x, y, width, rows);
        i += 5 + ((width + 7) >> 3) * rows;
        break;
      }
      case Command.panel: {
        // The pixels whose centres lie inside, as OpenGL fills a rectangle.
        const [x0, y0, x1, y1] = commands.subarray(i + 1, i + 5).map(v => Math.ceil(v - 0.5));
        ctx.fillRect(x0, height - y1, x1 - x0, y1 - y0);
        i += 5;
        break;
      }
      default:
        throw new Error('unknown drawing command ' + commands[i]);
    }
  }
}
