// Runs in the map page before the page's own scripts: gives it window.bridge.post(text), which hands
// each string to the host over the web channel. Messages posted before the channel is up wait, in order.
(() => {
  "use strict";
  const waiting = [];
  let host = null;
  const bridge = Object.freeze({
    post(text) {
      if (host !== null) host.post(text);
      else waiting.push(text);
    },
  });
  Object.defineProperty(window, "bridge", { value: bridge, writable: false, configurable: false });
  new QWebChannel(qt.webChannelTransport, (channel) => {
    host = channel.objects.bridge;
    for (const text of waiting.splice(0)) host.post(text);
  });
})();
