// Downloads the game's build files as streams so the loading screen can show the bytes received.
// The sizes come from build.json (written beside the files when they are staged); a response's own
// Content-Length is not used because a compressing server reports the compressed size there.

export class DownloadError extends Error {}

async function readAll(response, expected, onBytes) {
  if (!response.body || !response.body.getReader) {
    const whole = new Uint8Array(await response.arrayBuffer());
    onBytes(whole.byteLength);
    return whole;
  }
  const reader = response.body.getReader();
  let buffer = new Uint8Array(Math.max(expected, 1));
  let length = 0;
  for (;;) {
    const {done, value} = await reader.read();
    if (done) break;
    if (length + value.byteLength > buffer.byteLength) {
      // The file grew past the size the build listed: keep going rather than cut it short.
      const bigger = new Uint8Array(Math.max(buffer.byteLength * 2, length + value.byteLength));
      bigger.set(buffer.subarray(0, length));
      buffer = bigger;
    }
    buffer.set(value, length);
    length += value.byteLength;
    onBytes(value.byteLength);
  }
  return buffer.byteLength === length ? buffer : buffer.slice(0, length);
}

// Compiling WebAssembly while it downloads saves most of the compile time after it; the page still counts
// the bytes (and keeps them for the offline store) from the other half of the stream.
function compileWhileDownloading(response) {
  if (typeof WebAssembly.compileStreaming !== 'function' || !response.body || !response.body.tee) {
    return {response, compiled: null};
  }
  const [counted, compiled] = response.body.tee();
  const module = WebAssembly.compileStreaming(new Response(compiled, {headers: {'Content-Type': 'application/wasm'}}));
  module.catch(() => {});  // whoever uses it sees the failure
  return {response: new Response(counted), compiled: module};
}

// Fetches every {name, url, size, compile} at once; onProgress(received, total) after each chunk; `signal`
// stops them all. Resolves to {bytes, compiled}: maps from name to ArrayBuffer, and (for the files with
// `compile`, where the browser can) to a promise of the compiled WebAssembly.Module.
export async function downloadAll(files, onProgress, signal) {
  const total = files.reduce((sum, f) => sum + f.size, 0);
  let received = 0;
  const onBytes = (n) => {
    received += n;
    onProgress(received, Math.max(total, received));
  };
  onProgress(0, total);
  const results = await Promise.all(files.map(async (file) => {
    let response;
    try {
      response = await fetch(file.url, {signal});
    } catch (error) {
      if (error.name === 'AbortError') throw error;
      throw new DownloadError(`${file.name} could not be downloaded (${error.message}). Are you offline?`);
    }
    if (!response.ok) throw new DownloadError(`${file.name} could not be downloaded (HTTP ${response.status}).`);
    let compiled = null;
    if (file.compile) ({response, compiled} = compileWhileDownloading(response));
    const bytes = await readAll(response, file.size, onBytes);
    return {name: file.name, bytes: bytes.buffer, compiled};
  }));
  return {
    bytes: new Map(results.map((r) => [r.name, r.bytes])),
    compiled: new Map(results.filter((r) => r.compiled).map((r) => [r.name, r.compiled])),
  };
}

export function formatMegabytes(bytes) {
  return (bytes / 1e6).toFixed(1);
}
