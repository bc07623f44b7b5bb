// The web file store's page side (see web_file_store.h). Every file is one record of the
// object store "files" in the IndexedDB database "kavro", its value the file's bytes and
// its key the file's name. While a file is open the program works on a copy in the page's
// files in memory (web_files.js); the record is read at each open and written at each change.
//
// A closing page aborts the transactions it leaves open, and a player closes a tab the
// moment the game looks done. So a store is kept at once, before anything is waited for,
// in a journal in localStorage (key "kavro-journal:NAME": the bytes, and the bytes the
// store builds on, its base), and the program goes on; the transaction is made meanwhile,
// in order, and the file's lock is let go only once it has completed. A journal left
// behind is a store a closed page did not finish: whoever next holds the file's lock (the
// next start's first open) finishes it when the file still holds its base, and drops it
// when another page has stored since (that store would have been refused).
//
// Each file's bytes as last stored are also copied to localStorage ("kavro-copy:NAME"),
// made only under the file's lock once its transaction has completed, removed before the
// file is stored again; so a copy is the file as last stored, or none. An open takes the
// newest bytes it knows without waiting (the journal's, else the copy): it is "early",
// asking for the lock meanwhile, and a store it makes is refused should the file not hold
// the bytes the open began with once the lock has come, so no page ever stores over
// another's entry. An open with neither waits for the lock and reads the record.
//
// The page's head (web/index.html) reads the files the program reads as it starts while
// the code compiles, and asks for their locks; the program's first open of each takes
// that over the same way.
mergeInto(LibraryManager.library, {
  $KavroStorage: {
    database: null,   // a promise of the open database, or of null when storage is refused
    db: null,         // the database once open: early opens need storage known to work
    early: null,      // the reading the page's head began, or null
    opens: {},        // name -> the open files of that name, the newest last (see `begin`)
    mine: {},         // name -> the journal entry (as stored) this page's last store made
    seen: {},         // name -> the record as this page last read or stored it under the lock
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
        KavroStorage.db = db;
        if (!db) {
          KavroStorage.database = null;
        } else {
          db.onversionchange = function() {
            db.close();
            KavroStorage.database = null;
            KavroStorage.db = null;
          };
        }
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
    // Bytes as a byte string, the form localStorage keeps them in; null for no file.
    text: function(bytes) {
      if (!(bytes instanceof Uint8Array || bytes instanceof ArrayBuffer)) return null;
      bytes = new Uint8Array(bytes);
      var text = '';
      for (var i = 0; i < bytes.length; i++) text += String.fromCharCode(bytes[i]);
      return text;
    },
    bytes: function(text) {
      return text === null ? null : Uint8Array.from(text, function(c) { return c.charCodeAt(0); });
    },
    // The lock of a name for this page, or null when another open holds it (or, `waiting`,
    // still holds it after a second: the program's own wait for a held file is as long;
    // `waiting` 'always' waits as long as it takes). An exclusive lock comes with any
    // journal of the name finished. Without the Web Locks API (an old browser) the page
    // goes on without: it is then the only one.
    lock: function(name, exclusive, waiting) {
      var granted = !navigator.locks ? Promise.resolve(function() {}) : new Promise(function(resolve) {
        var options = {mode: exclusive ? 'exclusive' : 'shared', ifAvailable: !waiting};
        if (waiting === true && typeof AbortSignal.timeout === 'function') options.signal = AbortSignal.timeout(1000);
        navigator.locks.request('kavro-file:' + name, options, function(lock) {
          if (!lock) {
            resolve(null);
            return;
          }
          return new Promise(function(release) { resolve(release); });
        }).catch(function() { resolve(null); });
      });
      return exclusive ? KavroStorage.replayed(name, granted) : granted;
    },
    // `lock` (a promise of its release) once any journal of the name is finished under it
    // and the record read: its copy made, and the record noted as seen.
    replayed: function(name, lock) {
      return lock.then(function(release) {
        return release && KavroStorage.replay(name).then(function() { return KavroStorage.look(name); })
          .then(function() { return release; });
      });
    },
    look: async function(name) {
      try {
        var db = await KavroStorage.open();
        if (!db) return;
        var now = await KavroStorage.request(db.transaction('files', 'readonly').objectStore('files').get(name));
        KavroStorage.seen[name] = KavroStorage.text(now);
        KavroStorage.keepCopy(name, now);
      } catch (e) {
        // unseen: the next open reads the record itself
      }
    },
    // The copy of a file (see above), or for no file the mark "kavro-none:NAME"; storage
    // that refuses it leaves none.
    keepCopy: function(name, bytes) {
      var text = KavroStorage.text(bytes);
      KavroStorage.dropCopy(name);
      try {
        if (text === null) localStorage.setItem('kavro-none:' + name, '');
        else localStorage.setItem('kavro-copy:' + name, text);
      } catch (e) {
        KavroStorage.dropCopy(name);
      }
    },
    dropCopy: function(name) {
      try {
        localStorage.removeItem('kavro-copy:' + name);
        localStorage.removeItem('kavro-none:' + name);
      } catch (e) {
        // no localStorage: no copies either
      }
    },
    // The journal's entry of a name: [base, bytes] as byte strings, or null.
    journal: function(name) {
      try {
        var entry = JSON.parse(localStorage.getItem('kavro-journal:' + name));
        return Array.isArray(entry) && entry.length === 2 ? entry : null;
      } catch (e) {
        return null;
      }
    },
    // Sets the entry (null removes it); what is stored, or null when refused or removed.
    setJournal: function(name, entry) {
      try {
        if (!entry) {
          localStorage.removeItem('kavro-journal:' + name);
          return null;
        }
        var stored = JSON.stringify(entry);
        localStorage.setItem('kavro-journal:' + name, stored);
        return stored;
      } catch (e) {
        return null;
      }
    },
    // Whether the journal's entry of the name is the one this page's last store made.
    isMine: function(name) {
      try {
        var stored = localStorage.getItem('kavro-journal:' + name);
        return stored !== null && stored === KavroStorage.mine[name];
      } catch (e) {
        return false;
      }
    },
    // The record has gone from `before` to `after` (byte strings): an entry that built on
    // `before` now builds on `after`, and one that holds `after` is done.
    advanceJournal: function(name, before, after) {
      var entry = KavroStorage.journal(name);
      if (!entry) return;
      var mine = KavroStorage.isMine(name);
      if (entry[1] === after) KavroStorage.setJournal(name, null);
      else if (entry[0] === before) {
        var stored = KavroStorage.setJournal(name, [after, entry[1]]);
        if (mine) KavroStorage.mine[name] = stored;
      }
    },
    // Writes `text` (null: removes the record) in one transaction that first reads the
    // record, when it holds `base`: 'stored', 'refused' (it holds something else) or
    // 'failed'. Called holding the name's lock.
    write: async function(db, name, base, text) {
      var transaction = db.transaction('files', 'readwrite', {durability: 'strict'});
      var done = KavroStorage.finished(transaction);
      var files = transaction.objectStore('files');
      var now = KavroStorage.text(await KavroStorage.request(files.get(name)));
      var outcome = 'stored';
      if (now === text) {
        // there already: a page that held the lock before finished this journal
      } else if (now !== base) {
        outcome = 'refused';
      } else if (text === null) {
        files.delete(name);
      } else {
        files.put(KavroStorage.bytes(text), name);
      }
      if (!(await done)) return {outcome: 'failed', now: now};
      KavroStorage.seen[name] = outcome === 'stored' ? text : now;
      if (outcome === 'stored') {
        KavroStorage.keepCopy(name, KavroStorage.bytes(text));
        KavroStorage.advanceJournal(name, now, text);
      }
      return {outcome: outcome, now: now};
    },
    // Finishes the journal's entry of a name, holding its lock.
    replay: async function(name) {
      var entry = KavroStorage.journal(name);
      if (!entry) return;
      var db = await KavroStorage.open();
      if (!db) return; // no storage now: the journal waits for a start that has it
      try {
        KavroStorage.dropCopy(name); // until the record is settled
        var result = await KavroStorage.write(db, name, entry[0], entry[1]);
        if (result.outcome === 'refused') {
          KavroStorage.setJournal(name, null); // another page stored since
          KavroStorage.keepCopy(name, KavroStorage.bytes(result.now));
        }
      } catch (e) {
        // the journal waits for the next open under the lock
      }
    },
    // An open of a name: the promise of its lock's release (null: refused), the bytes it
    // began with as a byte string (its base, null for no file), whether it began before
    // its lock, and the stores it has under way, in order.
    begin: function(name, lock, bytes, early) {
      var open = {lock: lock, base: KavroStorage.text(bytes), early: early, work: Promise.resolve()};
      (KavroStorage.opens[name] = KavroStorage.opens[name] || []).push(open);
      KavroFiles.put(name, bytes instanceof Uint8Array || bytes instanceof ArrayBuffer ? new Uint8Array(bytes) : null);
      return 0;
    },
    current: function(name) {
      var opens = KavroStorage.opens[name];
      return opens && opens.length ? opens[opens.length - 1] : null;
    },
    // The newest bytes this page knows of a file without asking the database (null: no
    // such file), or undefined: its own store under way, else the record as this page last
    // saw it under the lock while the copy still agrees (a page that stores since changes
    // or removes the copy). A journal's entry that another page left (a page that closed,
    // or one whose store is under way) is known only once finished under the lock.
    known: function(name) {
      var entry = KavroStorage.journal(name);
      if (entry) return KavroStorage.isMine(name) ? KavroStorage.bytes(entry[1]) : undefined;
      var seen = KavroStorage.seen[name];
      if (seen === undefined) return undefined;
      try {
        var copy = localStorage.getItem('kavro-copy:' + name);
        if (copy === null && localStorage.getItem('kavro-none:' + name) === null) return undefined;
        return copy === seen ? KavroStorage.bytes(copy) : undefined;
      } catch (e) {
        return undefined;
      }
    },
    // An open that waits: the lock (or the one asked for already), then the stored bytes.
    read: async function(name, exclusive, lock) {
      var both = await Promise.all([lock || KavroStorage.lock(name, exclusive, false), KavroStorage.open()]);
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
      if (exclusive) {
        KavroStorage.keepCopy(name, bytes);
        KavroStorage.seen[name] = KavroStorage.text(bytes);
      }
      return KavroStorage.begin(name, Promise.resolve(release), bytes, false);
    },
    // An open from the head's reading: its result (a number), a promise of it, or null
    // when the open goes the usual way. Only an exclusive open takes one: the head asked for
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
        kept.lock.then(function(release) { if (release) release(); });
        return goOn(null);
      }
      var lock = KavroStorage.replayed(name, kept.lock);
      if (!kept.read) return KavroStorage.read(name, exclusive, lock).then(goOn);
      if (!(kept.bytes instanceof Uint8Array || kept.bytes instanceof ArrayBuffer)) {
        // No such file: the open makes it, and so stores at once; it waits for the lock.
        return lock.then(function(release) {
          return goOn(release ? KavroStorage.begin(name, Promise.resolve(release), kept.bytes, false) : 32);
        });
      }
      return goOn(KavroStorage.begin(name, lock, kept.bytes, true));
    },
    // One store of an open, in its turn: 1 when the record holds the bytes.
    commit: async function(name, open, text) {
      var release = await open.lock;
      if (!release && open.early) {
        // The head's lock was refused (another page held it): wait for it now.
        open.lock = KavroStorage.lock(name, true, 'always');
        release = await open.lock;
      }
      var db = await KavroStorage.open();
      if (!release || !db) return 0;
      try {
        var result = await KavroStorage.write(db, name, open.base, text);
        if (result.outcome === 'stored') {
          open.base = text;
          return 1;
        }
        if (result.outcome === 'refused') {
          // Another page stored since this open began: its entry is kept, this store is not.
          var entry = KavroStorage.journal(name);
          if (entry && entry[1] === text) KavroStorage.setJournal(name, null);
          KavroStorage.keepCopy(name, KavroStorage.bytes(result.now));
        }
      } catch (e) {
        // failed: the journal keeps the bytes for the next open under the lock
      }
      return 0;
    }
  },

  // The database is opened as the page loads, while the program's code compiles (by the
  // page's head already, when it has one that does).
  $KavroStorage__postset: 'KavroStorage.early = typeof window === "object" && window.kavroStorage || null; KavroStorage.open();',

  kavro_store_open__deps: ['$KavroStorage', '$KavroFiles'],
  kavro_store_open: function(namePointer, exclusive) {
    // Called once more as the program resumes from a wait here: only the wait's result.
    if (Asyncify.state === Asyncify.State.Rewinding) return Asyncify.handleSleep(function() {});
    var name = UTF8ToString(namePointer);
    // An open that knows the file's bytes goes on at once; the lock comes meanwhile.
    // (The head's reading of a name, until the first open takes it, comes first.)
    var early = KavroStorage.early;
    var headDone = !early || (early.ready && !early.ready[name]);
    var known = exclusive && headDone && KavroStorage.db && !KavroStorage.current(name) ? KavroStorage.known(name) : undefined;
    if (known !== undefined) return KavroStorage.begin(name, KavroStorage.lock(name, true, 'always'), known, true);
    return Asyncify.handleSleep(function(wakeUp) {
      var early = KavroStorage.fromEarly(name, exclusive);
      if (typeof early === 'number') return wakeUp(early);
      Promise.resolve(early).then(function(result) {
        return result === null ? KavroStorage.read(name, exclusive) : result;
      }).then(wakeUp);
    });
  },

  kavro_store_save__deps: ['$KavroStorage', '$KavroFiles'],
  kavro_store_save: function(namePointer) {
    if (Asyncify.state === Asyncify.State.Rewinding) return Asyncify.handleSleep(function() {});
    var name = UTF8ToString(namePointer);
    var open = KavroStorage.current(name);
    if (!open) return 0;
    var text = KavroStorage.text(KavroFiles.read(name));
    // The journal's entry: built on the record as the journal already has it when this
    // page's own store under way made it, else on the bytes this open began with.
    var entry = KavroStorage.journal(name);
    var journaled = KavroStorage.setJournal(name, [entry && entry[1] === open.base ? entry[0] : open.base, text]);
    KavroStorage.mine[name] = journaled;
    var stored = open.work.then(function() { return KavroStorage.commit(name, open, text); });
    open.work = stored;
    // Journaled, the store is as good as made: the program goes on.
    if (journaled !== null) return 1;
    return Asyncify.handleSleep(function(wakeUp) { stored.then(wakeUp); });
  },

  kavro_store_close__deps: ['$KavroStorage'],
  kavro_store_close: function(namePointer) {
    var name = UTF8ToString(namePointer);
    var opens = KavroStorage.opens[name];
    var open = opens && opens.pop();
    if (!open) return;
    if (!opens.length) delete KavroStorage.opens[name];
    // The lock goes once the stores are made, so that the next holder reads them.
    open.work.then(function() { return open.lock; }).then(function(release) { if (release) release(); });
  }
});
