// Linked into the node build (--pre-js). Emscripten 3.1.6 loads the .wasm with fetch() whenever one exists,
// and node 18 and later have one that cannot read files: hiding it makes the module read the file from disk.
var fetch;
