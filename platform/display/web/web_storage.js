// The web file store's page side (see web_file_store.h). Every file is one record of the
// object store "files" in the IndexedDB database "kavro", its value the file's bytes and
// its key the file's name. While a file is open the program works on a copy in its own
// memory file system; the record is read at each open and written at each change, and a
// write counts as done only once its transaction has completed, committed to disk.
//
// The page's head (web/index.html) reads the files the program reads as it starts while
// the code compiles, and asks for their locks. The program's first open of each takes that
// over instead of reading again: at once when the file exists (a browser grants a page's
// first lock some 20 ms or more after it starts, the longest wait before the first frame),
// else, as the open makes the file, once the lock has come. An open that began before its
// lock is "early": anything it stores waits for the lock, and is refused should the file no
// longer hold the bytes the open began with, so no page ever stores over another's entry.
// An open that only reads is as if it had read the file at the moment the head did.
//
// Each file's bytes as last stored are also copied to localStorage, which the head reads at
// once: the program starts on the copies when both files have one. A copy is made only
// while the file's lock is held, once its transaction has completed or from a read under
// the lock, and is removed before the file is stored again; so a copy is the file as last
// stored, or none (a store that fails, or a page that stops before it is done, leaves
// none), and the head removes one the stored file contradicts.
mergeInto(LibraryManager.library, {
  $KavroStorage: {
    database: null,   // a promise of the open database, or of null when storage is refused
    releases: {},     // name -> the functions that release the Web Locks held on it
    early: null,      // the reading the page's head began, or null
    unconfirmed: {},  // name -> an early open's {lock, bytes, confirmed}, until it closes
    open: function() {
      if (KavroStorage.database) return KavroStorage.database;
      var early = typeof window === 'object' && window.kavroStorage;
      var opened = early && !KavroStorage.adopted ? early.database : new Promise(function(resolve) {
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
      KavroStorage.adopted = true;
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
    // The lock of a name for this page, or null when another open holds it (or, `waiting`,
    // still holds it after a second: the program's own wait for a held file is as long).
    // Without the Web Locks API (an old browser) the page goes on without: it is then the
    // only one.
    lock: function(name, exclusive, waiting) {
      if (!navigator.locks) return Promise.resolve(function() {});
      var options = {mode: exclusive ? 'exclusive' : 'shared', ifAvailable: !waiting};
      if (waiting && typeof AbortSignal.timeout === 'function') options.signal = AbortSignal.timeout(1000);
      return new Promise(function(resolve) {
        navigator.locks.request('kavro-file:' + name, options, function(lock) {
          if (!lock) {
            resolve(null);
            return;
          }
          return new Promise(function(release) { resolve(release); });
        }).catch(function() { resolve(null); });
      });
    },
    // The copy of a file (see above); storage that refuses it leaves none.
    keepCopy: function(name, bytes) {
      if (!(bytes instanceof Uint8Array || bytes instanceof ArrayBuffer)) return KavroStorage.dropCopy(name);
      try {
        bytes = new Uint8Array(bytes);
        var text = '';
        for (var i = 0; i < bytes.length; i++) text += String.fromCharCode(bytes[i]);
        localStorage.setItem('kavro-copy:' + name, text);
      } catch (e) {
        KavroStorage.dropCopy(name);
      }
    },
    dropCopy: function(name) {
      try {
        localStorage.removeItem('kavro-copy:' + name);
      } catch (e) {
        // no localStorage: no copies either
      }
    },
    drop: function(lock) {
      lock.then(function(release) { if (release) release(); });
    },
    release: function(name) {
      var held = KavroStorage.releases[name];
      if (!held || !held.length) return;
      held.pop()();
      if (!held.length) delete KavroStorage.releases[name];
    },
    // The open is held: `release` lets it go, the local file holds `bytes` (none: absent).
    hold: function(name, release, bytes) {
      (KavroStorage.releases[name] = KavroStorage.releases[name] || []).push(release);
      if (bytes instanceof Uint8Array || bytes instanceof ArrayBuffer) {
        FS.writeFile(name, new Uint8Array(bytes));
      } else if (FS.analyzePath(name).exists) {
        FS.unlink(name);
      }
      return 0;
    },
    // An open as the store makes it: the lock (or the one asked for already), then the
    // stored bytes.
    read: async function(name, exclusive, lock) {
      var both = await Promise.all([lock || KavroStorage.lock(name, exclusive), KavroStorage.open()]);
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
      if (exclusive) KavroStorage.keepCopy(name, bytes);
      return KavroStorage.hold(name, release, bytes);
    },
    // An open from the head's reading: its result (a number), a promise of it, or null
    // when the open reads as usual. Only an exclusive open takes one: the head asked for
    // exclusive locks. What the program has not taken is let go once it gives the browser
    // a turn without having an open under way: the opens it starts with are made by then.
    fromEarly: function(name, exclusive) {
      var early = KavroStorage.early;
      if (!early) return null;
      if (!early.ready) return early.files.then(function() { return KavroStorage.fromEarly(name, exclusive); });
      var kept = early.ready[name];
      if (!kept) return null;
      delete early.ready[name];
      clearTimeout(early.fallback);
      clearTimeout(KavroStorage.lettingGo);
      var goOn = function(result) {
        KavroStorage.lettingGo = setTimeout(early.letGo, 0);
        return result;
      };
      if (!exclusive) {
        KavroStorage.drop(kept.lock);
        return goOn(null);
      }
      if (!kept.read) return KavroStorage.read(name, exclusive, kept.lock).then(goOn);
      if (!(kept.bytes instanceof Uint8Array || kept.bytes instanceof ArrayBuffer)) {
        // No such file: the open makes it, and so stores at once; it waits for the lock.
        return kept.lock.then(function(release) {
          return goOn(release ? KavroStorage.hold(name, release, kept.bytes) : 32); // ERROR_SHARING_VIOLATION
        });
      }
      var open = {lock: kept.lock, bytes: new Uint8Array(kept.bytes).slice(), confirmed: undefined};
      KavroStorage.unconfirmed[name] = open;
      return goOn(KavroStorage.hold(name, function() {
        if (KavroStorage.unconfirmed[name] === open) delete KavroStorage.unconfirmed[name];
        KavroStorage.drop(open.lock);
      }, kept.bytes));
    },
    // Whether an early open may store: once it holds the lock, the file holds the bytes
    // it began with. Decided once for the open.
    confirm: async function(db, name, open) {
      if (open.confirmed === undefined) {
        var release = await open.lock;
        if (!release) {
          release = await KavroStorage.lock(name, true, true);
          open.lock = Promise.resolve(release);
        }
        var now;
        try {
          now = release && await KavroStorage.request(db.transaction('files', 'readonly').objectStore('files').get(name));
        } catch (e) {
          now = undefined;
        }
        var same = (now instanceof Uint8Array || now instanceof ArrayBuffer) && now.byteLength === open.bytes.length;
        if (same) {
          now = new Uint8Array(now);
          for (var i = 0; same && i < now.length; i++) same = now[i] === open.bytes[i];
        }
        open.confirmed = same;
      }
      return open.confirmed;
    }
  },

  // The database is opened as the page loads, while the program's code compiles (by the
  // page's head already, when it has one that does).
  $KavroStorage__postset: 'KavroStorage.early = typeof window === "object" && window.kavroStorage || null; KavroStorage.open();',

  kavro_store_open__deps: ['$KavroStorage', '$FS'],
  kavro_store_open: function(namePointer, exclusive) {
    var name = UTF8ToString(namePointer);
    // What the head read is taken without giving the browser a turn: the program goes on
    // at once, as when its own read had come back.
    return Asyncify.handleSleep(function(wakeUp) {
      var early = KavroStorage.fromEarly(name, exclusive);
      if (typeof early === 'number') return wakeUp(early);
      Promise.resolve(early).then(function(result) {
        return result === null ? KavroStorage.read(name, exclusive) : result;
      }).then(wakeUp);
    });
  },

  kavro_store_save__deps: ['$KavroStorage', '$FS'],
  kavro_store_save: function(namePointer) {
    var name = UTF8ToString(namePointer);
    return Asyncify.handleAsync(async function() {
      var db = await KavroStorage.open();
      if (!db) return 0;
      try {
        var early = KavroStorage.unconfirmed[name];
        if (early && !(await KavroStorage.confirm(db, name, early))) return 0;
        var exists = FS.analyzePath(name).exists;
        var bytes = exists ? FS.readFile(name) : null;
        KavroStorage.dropCopy(name); // until the file is stored
        var transaction = db.transaction('files', 'readwrite', {durability: 'strict'});
        var done = KavroStorage.finished(transaction);
        var files = transaction.objectStore('files');
        if (bytes) files.put(bytes.slice(), name);
        else files.delete(name);
        if (!(await done)) return 0;
        KavroStorage.keepCopy(name, bytes);
        return 1;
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
