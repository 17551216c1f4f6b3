// Linked after the engine's own script (cmake/web.cmake, --post-js): the
// engine's exports as its waits need them, for less. Every export is
// wrapped so that a wait can set aside the WebAssembly stack and take it up
// again; only the outermost call of a nest needs the bookkeeping, which
// decides when the stack is wholly set aside and where to take it up. The
// calls the engine makes back into itself through its script (the catching
// of exceptions goes through one for nearly every call that may throw) are
// nested, and now go straight through: several thousand a step.
/* global Asyncify, ABORT */
if (typeof Asyncify === "object" && typeof Asyncify.instrumentWasmExports === "function" &&
    Array.isArray(Asyncify.exportCallStack) && typeof Asyncify.maybeStopUnwind === "function") {
  Asyncify.instrumentWasmExports = function (exports) {
    const stack = Asyncify.exportCallStack;
    const ret = {};
    for (const x in exports) {
      const original = exports[x];
      if (typeof original !== "function") {
        ret[x] = original;
        continue;
      }
      ret[x] = function () {
        if (stack.length) return original.apply(null, arguments);
        stack.push(x);
        try {
          return original.apply(null, arguments);
        } finally {
          if (!ABORT) {
            stack.pop();
            Asyncify.maybeStopUnwind();
          }
        }
      };
    }
    return ret;
  };
}
