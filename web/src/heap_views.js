// Appended to the core's module. The heap's views as the memory now is: in the threaded core a
// pool thread may have grown the memory, and the core grows it for a large file, which leaves
// this thread's views on the old, shorter buffer until it looks again.
function currentViews() {
  if (wasmMemory.buffer !== buffer) updateGlobalBufferAndViews(wasmMemory.buffer);
}
Module['heapF32'] = () => {
  currentViews();
  return HEAPF32;
};
Module['heapU8'] = () => {
  currentViews();
  return HEAPU8;
};
// The bytes from `pointer` on, copied out of the heap into an array of their own.
Module['heapBytes'] = (pointer, length) => {
  currentViews();
  return HEAPU8.slice(pointer, pointer + length);
};
