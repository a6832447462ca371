// fetch() for local1 addresses. This engine's fetch refuses custom schemes, while
// XMLHttpRequest serves them under the same-origin rule; local1 requests go through it, every
// other request goes to the engine's own fetch unchanged.
(function installLocalFetch() {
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

  // The body as a stream that reads the finished download as it is asked for. The request keeps
  // the body out of the page's memory (the engine holds a blob) until then.
  const bodyStream = (downloaded, xhr) => {
    let reader = null;
    return new ReadableStream({
      async pull(controller) {
        reader = reader || (await downloaded).stream().getReader();
        const chunk = await reader.read();
        if (chunk.done) {
          controller.close();
        } else {
          controller.enqueue(chunk.value);
        }
      },
      cancel(reason) {
        xhr.abort();
        return reader ? reader.cancel(reason) : undefined;
      },
    }, {highWaterMark: 0});
  };

  // The answer is given once the headers are in, as the engine's fetch gives it; an error after
  // that fails the body instead.
  const viaXhr = async (request) => {
    const body = request.method === 'GET' || request.method === 'HEAD' ? null : await request.arrayBuffer();
    return new Promise((resolve, reject) => {
      if (request.signal.aborted) {
        reject(abortError());
        return;
      }
      const xhr = new XMLHttpRequest();
      let settleBody = null;
      const downloaded = new Promise((done, failed) => {
        settleBody = {done, failed};
      });
      downloaded.catch(() => {});
      let answered = false;
      const fail = (error) => {
        request.signal.removeEventListener('abort', abort);
        if (answered) {
          settleBody.failed(error);
        } else {
          reject(error);
        }
      };
      const abort = () => xhr.abort();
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
      xhr.onreadystatechange = () => {
        if (xhr.readyState !== XMLHttpRequest.HEADERS_RECEIVED || answered) {
          return;
        }
        answered = true;
        const status = xhr.status || 200;
        const empty = nullBodyStatuses.includes(status) || request.method === 'HEAD';
        const response = new Response(empty ? null : bodyStream(downloaded, xhr),
                                      {status, statusText: xhr.statusText, headers: headersOf(xhr)});
        Object.defineProperty(response, 'url', {value: xhr.responseURL || request.url});
        resolve(response);
      };
      xhr.onload = () => {
        request.signal.removeEventListener('abort', abort);
        settleBody.done(xhr.response);
      };
      xhr.onerror = () => fail(new TypeError('Failed to fetch'));
      xhr.onabort = () => fail(abortError());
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

  // A worker a local1 page makes from a blob: address never passes the local1 handler, which gives
  // the others this script. It starts from a script of its own instead that runs this one and then
  // the page's blob, under an address of ours, since the page may drop its own at once.
  if (!globalThis.document || location.protocol !== scheme) {
    return;
  }
  const ownSource = `(${installLocalFetch})();`;
  const blobs = new Map();
  const createObjectURL = URL.createObjectURL;
  const revokeObjectURL = URL.revokeObjectURL;
  URL.createObjectURL = function createObjectURLKeepingBlobs(object) {
    const address = createObjectURL.call(URL, object);
    if (object instanceof Blob) {
      blobs.set(address, object);
    }
    return address;
  };
  URL.revokeObjectURL = function revokeObjectURLKeepingBlobs(address) {
    blobs.delete(String(address));
    revokeObjectURL.call(URL, address);
  };
  const scriptAddress = (text) => createObjectURL.call(URL, new Blob([text], {type: 'text/javascript'}));
  let moduleAddress = null;
  // The script a worker starts from. A dedicated worker's goes once the worker is made; a shared
  // worker's stays, since every later connection to the same worker must name the same address.
  const bootstrap = (blob, module, lasting) => {
    const inner = JSON.stringify(createObjectURL.call(URL, blob));
    const letGo = lasting ? '' : ` URL.revokeObjectURL(${inner});`;
    if (module) {
      moduleAddress = moduleAddress || scriptAddress(ownSource);
      // A module worker fetches its script after it is made: the bootstrap lets its address go.
      return scriptAddress(`import ${JSON.stringify(moduleAddress)}; import ${inner};${letGo}` +
                           (lasting ? '' : ' URL.revokeObjectURL(import.meta.url);'));
    }
    return scriptAddress(`${ownSource} try { importScripts(${inner}); } finally {${letGo} }`);
  };
  const sharedBootstraps = new Map();
  const startAddress = (name, input, options) => {
    const address = addressOf(input);
    const blob = blobs.get(address);
    if (!blob) {
      return input;
    }
    const module = Boolean(options && options.type === 'module');
    if (name !== 'SharedWorker') {
      return bootstrap(blob, module, false);
    }
    const key = `${address} ${JSON.stringify(options === undefined ? null : options)}`;
    if (!sharedBootstraps.has(key)) {
      sharedBootstraps.set(key, bootstrap(blob, module, true));
    }
    return sharedBootstraps.get(key);
  };
  for (const name of ['Worker', 'SharedWorker']) {
    const EngineWorker = globalThis[name];
    if (typeof EngineWorker !== 'function') {
      continue;
    }
    const LocalWorker = {
      [name]: class extends EngineWorker {
        constructor(input, options, ...rest) {
          const address = startAddress(name, input, options);
          super(address, options, ...rest);
          if (address !== input && name === 'Worker' && !(options && options.type === 'module')) {
            revokeObjectURL.call(URL, address);
          }
        }
      },
    }[name];
    globalThis[name] = LocalWorker;
  }
})();
