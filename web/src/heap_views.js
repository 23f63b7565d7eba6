// Appended to the core's module. The single-precision heap as the memory now is: in the threaded
// core a pool thread may have grown the memory, which leaves this thread's views on the old,
// shorter buffer until it looks again.
Module['heapF32'] = () => {
  if (wasmMemory.buffer !== buffer) updateGlobalBufferAndViews(wasmMemory.buffer);
  return HEAPF32;
};
