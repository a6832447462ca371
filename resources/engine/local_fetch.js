// fetch() for local1 addresses. This engine's fetch refuses custom schemes, while
// XMLHttpRequest serves them under the same-origin rule; local1 requests go through it, every
// other request goes to the engine's own fetch unchanged.
(() => {
  'use strict';
  const engineFetch = globalThis.fetch;
  if (typeof engineFetch !== 'function' || engineFetch.servesLocal1) {
    return;
  }
  const scheme = 'local1:';
  const nullBodyStatuses = [101, 204, 205, 304];

  const addressOf = (input) => {
    try {
      const base = globalThis.document ? document.baseURI : globalThis.location.href;
      return input instanceof Request ? input.url : new URL(String(input), base).href;
    } catch (error) {
      return '';
    }
  };

  const abortError = () => new DOMException('The user aborted a request.', 'AbortError');

  const headersOf = (xhr) => {
    const headers = new Headers();
    for (const line of xhr.getAllResponseHeaders().split(/\r?\n/)) {
      const colon = line.indexOf(':');
      if (colon > 0) {
        try {
          headers.append(line.slice(0, colon).trim(), line.slice(colon + 1).trim());
        } catch (error) {
          // A header the Headers class refuses is left out, as the engine's fetch would.
        }
      }
    }
    return headers;
  };

  const viaXhr = async (request) => {
    const body = request.method === 'GET' || request.method === 'HEAD' ? null : await request.arrayBuffer();
    return new Promise((resolve, reject) => {
      if (request.signal.aborted) {
        reject(abortError());
        return;
      }
      const xhr = new XMLHttpRequest();
      const abort = () => xhr.abort();
      const done = () => request.signal.removeEventListener('abort', abort);
      xhr.open(request.method, request.url);
      xhr.responseType = 'blob';
      request.headers.forEach((value, name) => {
        try {
          xhr.setRequestHeader(name, value);
        } catch (error) {
          // Headers a page may not set stay unset, as with the engine's fetch.
        }
      });
      request.signal.addEventListener('abort', abort);
      xhr.onload = () => {
        done();
        const status = xhr.status || 200;
        const response = new Response(nullBodyStatuses.includes(status) || request.method === 'HEAD' ? null : xhr.response,
                                      {status, statusText: xhr.statusText, headers: headersOf(xhr)});
        Object.defineProperty(response, 'url', {value: xhr.responseURL || request.url});
        resolve(response);
      };
      xhr.onerror = () => {
        done();
        reject(new TypeError('Failed to fetch'));
      };
      xhr.onabort = () => {
        done();
        reject(abortError());
      };
      xhr.send(body);
    });
  };

  const fetch = function fetch(input, init) {
    if (!addressOf(input).startsWith(scheme)) {
      return engineFetch.call(globalThis, input, init);
    }
    let request;
    try {
      request = new Request(input, init);
    } catch (error) {
      return Promise.reject(error);
    }
    return viaXhr(request);
  };
  Object.defineProperty(fetch, 'servesLocal1', {value: true});
  globalThis.fetch = fetch;
})();
