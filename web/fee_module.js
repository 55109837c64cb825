// Starts the fee module as soon as the page's head is read, from the wasm that
// the page holds compressed (nothing is fetched), so that it compiles while the
// form is laid out. The form's script takes it from `feeModule`, a promise.
'use strict';
function bytesFromBase64(text) {
  if (Uint8Array.fromBase64) return Uint8Array.fromBase64(text);
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
  return bytes;
}
// The browser's own gzip: the page carries its wasm in a third of the room.
function gunzip(bytes) {
  const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'));
  return new Response(stream).arrayBuffer();
}
const feeModule = (async () => {
  const wasm = await gunzip(bytesFromBase64(feeWasmGzipBase64));
  return createFeeModule({ wasmBinary: new Uint8Array(wasm) });
})();
