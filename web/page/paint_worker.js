// The painter's thread: owns the graphs' canvas, which the page hands over, and paints each
// frame's drawing commands on it, so that the page's own thread never waits for a paint while
// the simulation's worker goes on with the next step.
'use strict';
if (typeof paintScene === 'undefined') importScripts('painter.js');

let canvas = null;

onmessage = e => {
  const m = e.data;
  if (m.type === 'canvas') {
    canvas = m.canvas;
  } else if (m.type === 'paint') {
    if (canvas.width !== m.width || canvas.height !== m.height) {
      canvas.width = m.width;
      canvas.height = m.height;
    }
    paintScene(canvas, m.commands);
    // Answered once this task has ended, when the picture has gone to the screen.
    setTimeout(() => postMessage({type: 'painted', seq: m.seq}), 0);
  } else if (m.type === 'png') {
    canvas.convertToBlob({type: 'image/png'}).then(blob => postMessage({type: 'png', blob}));
  }
};
