// Starts the fee module as soon as the page's head is read, from the wasm that
// the page holds (nothing is fetched), so that it compiles while the form is
// laid out. The form's script takes it from `feeModule`, a promise.
'use strict';
function wasmFromBase64(text) {
  if (Uint8Array.fromBase64) return Uint8Array.fromBase64(text);
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
  return bytes;
}
const feeModule = (() => {
  try {
    return createFeeModule({ wasmBinary: wasmFromBase64(feeWasmBase64) });
  } catch (error) {
    return Promise.reject(error);
  }
})();
