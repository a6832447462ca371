// fetch() for local1 addresses. This engine's fetch refuses custom schemes, while
// XMLHttpRequest serves them under the same-origin rule; local1 requests go through it, every
// other request goes to the engine's own fetch unchanged.
// The installer is called where app/local_fetch.cpp puts this script and blob_workers.js together;
// it gives back how it reads an address, or null where it put nothing in place.
/* exported installLocalFetch */
// eslint-disable-next-line max-lines-per-function -- one scope, that a worker gets whole
function installLocalFetch() {
  'use strict';
  const engineFetch = globalThis.fetch;
  if (typeof engineFetch !== 'function' || engineFetch.servesLocal1) {
    return null;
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
    return new ReadableStream(
      {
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
      },
      {highWaterMark: 0},
    );
  };

  // A promise settled from outside: the download, which finishes after the answer is given.
  const pending = () => {
    let done = null;
    let failed = null;
    const promise = new Promise((resolve, reject) => {
      done = resolve;
      failed = reject;
    });
    promise.catch(() => {});
    return {promise, done, failed};
  };

  const xhrFor = (request) => {
    const xhr = new XMLHttpRequest();
    xhr.open(request.method, request.url);
    xhr.responseType = 'blob';
    request.headers.forEach((value, name) => {
      try {
        xhr.setRequestHeader(name, value);
      } catch (error) {
        // Headers a page may not set stay unset, as with the engine's fetch.
      }
    });
    return xhr;
  };

  // Throws for a status no Response can carry.
  const responseOf = (xhr, request, downloaded) => {
    const status = xhr.status || 200;
    const empty = nullBodyStatuses.includes(status) || request.method === 'HEAD';
    const body = empty ? null : bodyStream(downloaded, xhr);
    const init = {status, statusText: xhr.statusText, headers: headersOf(xhr)};
    const response = new Response(body, init);
    Object.defineProperty(response, 'url', {value: xhr.responseURL || request.url});
    return response;
  };

  const answer = (xhr, request, downloaded, {resolve, reject}) => {
    try {
      resolve(responseOf(xhr, request, downloaded));
    } catch (error) {
      reject(new TypeError('Failed to fetch'));
      xhr.abort();
    }
  };

  // The answer is given once the headers are in, as the engine's fetch gives it; an error after
  // that fails the body instead.
  const send = (xhr, request, body, settle) => {
    const downloaded = pending();
    let answered = false;
    const abort = () => xhr.abort();
    const fail = (error) => {
      request.signal.removeEventListener('abort', abort);
      const failed = answered ? downloaded.failed : settle.reject;
      failed(error);
    };
    request.signal.addEventListener('abort', abort);
    xhr.onreadystatechange = () => {
      if (xhr.readyState === XMLHttpRequest.HEADERS_RECEIVED && !answered) {
        answered = true;
        answer(xhr, request, downloaded.promise, settle);
      }
    };
    xhr.onload = () => {
      request.signal.removeEventListener('abort', abort);
      downloaded.done(xhr.response);
    };
    xhr.onerror = () => fail(new TypeError('Failed to fetch'));
    xhr.onabort = () => fail(abortError());
    xhr.send(body);
  };

  const viaXhr = async (request) => {
    const withoutBody = request.method === 'GET' || request.method === 'HEAD';
    const body = withoutBody ? null : await request.arrayBuffer();
    return new Promise((resolve, reject) => {
      if (request.signal.aborted) {
        reject(abortError());
        return;
      }
      send(xhrFor(request), request, body, {resolve, reject});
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
  return addressOf;
}
