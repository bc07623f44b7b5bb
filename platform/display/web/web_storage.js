// The web file store's page side (see web_file_store.h). Every file is one record of the
// object store "files" in the IndexedDB database "kavro", its value the file's bytes and
// its key the file's name. While a file is open the program works on a copy in its own
// memory file system; the record is read at each open and written at each change, and a
// write counts as done only once its transaction has completed, committed to disk.
mergeInto(LibraryManager.library, {
  $KavroStorage: {
    database: null,   // a promise of the open database, or of null when storage is refused
    releases: {},     // name -> the functions that release the Web Locks held on it
    open: function() {
      if (KavroStorage.database) return KavroStorage.database;
      var opened = new Promise(function(resolve) {
        try {
          var request = indexedDB.open('kavro', 1);
          request.onupgradeneeded = function() { request.result.createObjectStore('files'); };
          request.onsuccess = function() { resolve(request.result); };
          request.onerror = function() { resolve(null); };
          request.onblocked = function() { resolve(null); };
        } catch (e) {
          resolve(null); // no IndexedDB at all, or one that the page may not use
        }
      });
      // A refusal is asked again next time: storage may be granted later.
      KavroStorage.database = opened.then(function(db) {
        if (!db) KavroStorage.database = null;
        else db.onversionchange = function() { db.close(); KavroStorage.database = null; };
        return db;
      });
      return KavroStorage.database;
    },
    request: function(request) {
      return new Promise(function(resolve, reject) {
        request.onsuccess = function() { resolve(request.result); };
        request.onerror = function() { reject(request.error); };
      });
    },
    finished: function(transaction) {
      return new Promise(function(resolve) {
        transaction.oncomplete = function() { resolve(true); };
        transaction.onerror = function() { resolve(false); };
        transaction.onabort = function() { resolve(false); };
      });
    },
    // The lock of a name for this page, or null when another open holds it. Without the
    // Web Locks API (an old browser) the page goes on without: it is then the only one.
    lock: function(name, exclusive) {
      if (!navigator.locks) return Promise.resolve(function() {});
      return new Promise(function(resolve) {
        navigator.locks.request('kavro-file:' + name, {mode: exclusive ? 'exclusive' : 'shared', ifAvailable: true},
          function(lock) {
            if (!lock) {
              resolve(null);
              return;
            }
            return new Promise(function(release) { resolve(release); });
          }).catch(function() { resolve(null); });
      });
    },
    release: function(name) {
      var held = KavroStorage.releases[name];
      if (!held || !held.length) return;
      held.pop()();
      if (!held.length) delete KavroStorage.releases[name];
    }
  },

  // The database is opened as the page loads, while the program's code compiles.
  $KavroStorage__postset: 'KavroStorage.open();',

  kavro_store_open__deps: ['$KavroStorage', '$FS'],
  kavro_store_open: function(namePointer, exclusive) {
    var name = UTF8ToString(namePointer);
    return Asyncify.handleAsync(async function() {
      var both = await Promise.all([KavroStorage.lock(name, exclusive), KavroStorage.open()]);
      var release = both[0], db = both[1];
      if (!release) return 32; // ERROR_SHARING_VIOLATION
      var bytes;
      try {
        if (!db) throw new Error('no storage');
        var files = db.transaction('files', 'readonly').objectStore('files');
        bytes = await KavroStorage.request(files.get(name));
      } catch (e) {
        release();
        return 5; // ERROR_ACCESS_DENIED: storage refused, as a folder the program may not write in
      }
      (KavroStorage.releases[name] = KavroStorage.releases[name] || []).push(release);
      if (bytes instanceof Uint8Array || bytes instanceof ArrayBuffer) {
        FS.writeFile(name, new Uint8Array(bytes));
      } else if (FS.analyzePath(name).exists) {
        FS.unlink(name);
      }
      return 0;
    });
  },

  kavro_store_save__deps: ['$KavroStorage', '$FS'],
  kavro_store_save: function(namePointer) {
    var name = UTF8ToString(namePointer);
    return Asyncify.handleAsync(async function() {
      var db = await KavroStorage.open();
      if (!db) return 0;
      try {
        var exists = FS.analyzePath(name).exists;
        var bytes = exists ? FS.readFile(name) : null;
        var transaction = db.transaction('files', 'readwrite', {durability: 'strict'});
        var done = KavroStorage.finished(transaction);
        var files = transaction.objectStore('files');
        if (bytes) files.put(bytes.slice(), name);
        else files.delete(name);
        return (await done) ? 1 : 0;
      } catch (e) {
        return 0;
      }
    });
  },

  kavro_store_close__deps: ['$KavroStorage'],
  kavro_store_close: function(namePointer) {
    KavroStorage.release(UTF8ToString(namePointer));
  }
});
