// The files a user added to a program's page, kept in the browser's IndexedDB (one database per
// program, one record per file name holding its bytes), so that they are there again after a
// reload or with the network gone. Every call resolves, also where the browser keeps no storage
// (a private window may refuse it): the page then works as before, for this visit only.
"use strict";

const userFilesStore = "files";

function openUserFiles(programName) {
  let opened = null;
  function database() {
    if (opened) return opened;
    opened = new Promise((resolve) => {
      if (!window.indexedDB) return resolve(null);
      let request;
      try {
        request = indexedDB.open(programName + "-user-files", 1);
      } catch {
        return resolve(null);
      }
      request.onupgradeneeded = () => request.result.createObjectStore(userFilesStore);
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => resolve(null);
      request.onblocked = () => resolve(null);
    });
    return opened;
  }
  // Runs `work(store)` in one transaction; resolves with its request's result once the
  // transaction is complete (the bytes are stored), or with `failed`.
  async function transaction(mode, work, failed) {
    const db = await database();
    if (!db) return failed;
    return new Promise((resolve) => {
      let request;
      try {
        const t = db.transaction(userFilesStore, mode);
        request = work(t.objectStore(userFilesStore));
        t.oncomplete = () => resolve(request ? request.result : true);
        t.onerror = () => resolve(failed);
        t.onabort = () => resolve(failed);
      } catch {
        resolve(failed);
      }
    });
  }
  return {
    // [name, bytes] of every kept file, by name.
    async all() {
      const [names, values] = await transaction("readonly", (s) => {
        const keys = s.getAllKeys();
        const bytes = s.getAll();
        return { get result() { return [keys.result, bytes.result]; } };
      }, [[], []]);
      return names.map((name, i) => [String(name), new Uint8Array(values[i])]);
    },
    put: (name, bytes) => transaction("readwrite", (s) => s.put(bytes, name), false),
    remove: (name) => transaction("readwrite", (s) => s.delete(name), false),
  };
}
