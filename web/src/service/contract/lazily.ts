// The contract's schemas are built the first time something uses one, not as the page loads:
// a window loads the whole contract with its first screen and uses little of it (the answers'
// schemas serve the types and the tests; a body's is used when a form checks it). Built at
// load, its few hundred schemas were a good part of every case window's start.

/**
 * A schema (or any object) that `build` makes on first use: the first read of a member, a check
 * of one (`in`), a look at its keys or prototype. It stands for what `build` returns in every
 * way the contract and its callers use a schema: calls, `.extend`, `.options`, as a member of
 * another schema, `instanceof`. Identity is the one difference: the object `build` made is not
 * `===` to the one returned here, so nothing keys a map by a schema.
 */
export function lazily<T extends object>(build: () => T): T {
  let built: T | undefined;
  const target = (): T => (built ??= build());
  return new Proxy({} as T, {
    get: (_, key) => Reflect.get(target(), key),
    has: (_, key) => Reflect.has(target(), key),
    set: (_, key, value) => Reflect.set(target(), key, value),
    defineProperty: (_, key, descriptor) => Reflect.defineProperty(target(), key, descriptor),
    deleteProperty: (_, key) => Reflect.deleteProperty(target(), key),
    ownKeys: () => Reflect.ownKeys(target()),
    // The stand-in itself holds nothing, so it may not report a member it lacks as fixed.
    getOwnPropertyDescriptor: (_, key) => {
      const descriptor = Reflect.getOwnPropertyDescriptor(target(), key);
      return descriptor && { ...descriptor, configurable: true };
    },
    getPrototypeOf: () => Reflect.getPrototypeOf(target()),
  });
}
