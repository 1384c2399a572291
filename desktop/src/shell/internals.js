// The page's door to the native side, put into the top frame of our own pages before any of
// their scripts run. __WINDOW_TOKEN__ and __WINDOW_LABEL__ are filled in for each window, and
// __PAGE_RELOADED__ ("yes" or "no") for each page: "yes" when the window's page had been lost
// (its web process ended) and this is the page loaded again in its place.
(() => {
  if (window.top !== window || location.protocol !== 'quorvane:') return;
  const token = '__WINDOW_TOKEN__';
  const post = window.webkit.messageHandlers.quorvane;
  const listeners = new Map();
  let nextListener = 1;

  function send(message) {
    message.token = token;
    return post.postMessage(JSON.stringify(message)).then((text) => {
      const answer = JSON.parse(text);
      if (answer.ok) return answer.value;
      throw answer.value;
    });
  }

  function invoke(cmd, args) {
    if (args instanceof ArrayBuffer) return send({ cmd, bytes: Array.from(new Uint8Array(args)) });
    if (ArrayBuffer.isView(args)) {
      return send({ cmd, bytes: Array.from(new Uint8Array(args.buffer, args.byteOffset, args.byteLength)) });
    }
    return send({ cmd, args: args === undefined ? {} : args });
  }

  // The native side sends an event only to pages that listen to it (and a close request is
  // handed to the page only then), so every listener is registered there as well.
  function listen(event, handler) {
    const id = nextListener++;
    listeners.set(id, { event, handler });
    invoke('plugin:event|listen', { event, id }).catch((error) => {
      listeners.delete(id);
      console.error(error);
    });
    return id;
  }

  function unlisten(id) {
    const listener = listeners.get(id);
    if (!listener) return;
    listeners.delete(id);
    invoke('plugin:event|unlisten', { event: listener.event, id }).catch(() => {});
  }

  // Called by the native side for every event sent to this page.
  function deliver(event, payload) {
    for (const [id, listener] of [...listeners]) {
      if (listener.event === event) {
        try {
          listener.handler({ event, id, payload });
        } catch (error) {
          console.error(error);
        }
      }
    }
  }

  const internals = Object.freeze({
    invoke,
    listen,
    unlisten,
    metadata: Object.freeze({ windowLabel: '__WINDOW_LABEL__', reloaded: '__PAGE_RELOADED__' === 'yes' }),
    convertFileSrc(path) {
      return 'asset://localhost/' + encodeURIComponent(path);
    },
  });
  Object.defineProperty(window, '__QUORVANE_INTERNALS__', { value: internals, enumerable: false });
  Object.defineProperty(window, '__QUORVANE_DELIVER__', { value: deliver, enumerable: false });
})();
