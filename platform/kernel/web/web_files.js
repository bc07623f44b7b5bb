// The page's files in memory: the system calls the kernel makes on its files (open, read,
// write, seek, stat, truncate, unlink, and the working folder's), over one table of names.
// The table holds only the files the program opens: the browser's store (web_storage.js)
// puts a file's stored bytes in before each open and reads them back after each change,
// through `put` and `read` below. So the page carries no general file system, and its
// start sets none up.
//
// Each call does what POSIX says of it, for what the kernel asks: the syscalls return
// -errno on failure, WASI's fd_* calls the errno itself, as the C library expects of each.
// There are no links, so a name is only folders and one last part; the folders are "/"
// and any the program makes (the page makes none: its working folder stays "/"). Descriptors 1 and 2 are the console, a
// line at a time (console.log and console.warn), as the program's messages expect.
mergeInto(LibraryManager.library, {
  $KavroFiles: {
    names: null, // absolute name -> node ({folder, mode, bytes, size, time, id})
    cwd: '/',
    fds: [],     // descriptor -> {node, name, position, readable, writable, append}
    lines: {1: [], 2: []}, // the console's bytes since its last line ended
    nextId: 1,
    console: {folder: false, device: true, mode: 0o620, size: 0, time: 0, id: 0}, // what fstat tells of 0 to 2
    start: function() {
      KavroFiles.names = new Map();
      KavroFiles.names.set('/', KavroFiles.node(true, 0o755));
    },
    node: function(folder, mode) {
      return {folder: folder, mode: mode & 0o7777, bytes: new Uint8Array(0), size: 0, time: Date.now(), id: KavroFiles.nextId++};
    },
    // A path as the table names it: {name, node, asFolder} (node undefined when there is
    // none; asFolder when the path ends as only a folder's can, "/" or "." or ".."), or
    // -ENOENT / -ENOTDIR when a part on the way is not a folder. Each part is looked up in
    // turn, so "file/.." is refused as the system refuses it.
    resolve: function(path) {
      if (path === '') return -{{{ cDefine('ENOENT') }}};
      var full = path[0] === '/' ? path : KavroFiles.cwd + '/' + path;
      var parts = [];
      var pieces = full.split('/');
      for (var i = 0; i < pieces.length; i++) {
        var piece = pieces[i];
        if (piece === '') continue;
        var here = KavroFiles.names.get('/' + parts.join('/'));
        if (!here) return -{{{ cDefine('ENOENT') }}};
        if (!here.folder) return -{{{ cDefine('ENOTDIR') }}};
        if (piece === '..') parts.pop();
        else if (piece !== '.') parts.push(piece);
      }
      var name = '/' + parts.join('/');
      var last = pieces[pieces.length - 1];
      var asFolder = last === '' || last === '.' || last === '..';
      var node = KavroFiles.names.get(name);
      if (node && !node.folder && asFolder) return -{{{ cDefine('ENOTDIR') }}};
      return {name: name, node: node, asFolder: asFolder};
    },
    // Sets a file's size: what grows reads as zeros, as what a shrink cut off does if it
    // grows again (the bytes past the size are always kept zero). 0, or an errno.
    resize: function(node, size) {
      if (size > node.bytes.length) {
        if (size > 0x7fffffff) return {{{ cDefine('EFBIG') }}}; // more than the program's memory holds
        var bytes;
        try {
          bytes = new Uint8Array(Math.max(size, Math.min(2 * node.bytes.length, 0x7fffffff)));
        } catch (e) {
          return {{{ cDefine('ENOSPC') }}};
        }
        bytes.set(node.bytes.subarray(0, node.size));
        node.bytes = bytes;
      } else if (size < node.size) {
        node.bytes.fill(0, size, node.size);
      }
      node.size = size;
      node.time = Date.now();
      return 0;
    },
    open: function(path, flags, mode) {
      // The two low bits: read, write or both (O_ACCMODE takes in O_PATH as well).
      var access = flags & 3;
      if (access === 3) return -{{{ cDefine('EINVAL') }}};
      var readable = access !== {{{ cDefine('O_WRONLY') }}};
      var writable = access !== {{{ cDefine('O_RDONLY') }}};
      var found = KavroFiles.resolve(path);
      if (typeof found === 'number') return found;
      var node = found.node;
      if (node) {
        if ((flags & {{{ cDefine('O_CREAT') }}}) && (flags & {{{ cDefine('O_EXCL') }}})) return -{{{ cDefine('EEXIST') }}};
        if (node.folder) {
          if (writable || (flags & {{{ cDefine('O_TRUNC') }}})) return -{{{ cDefine('EISDIR') }}};
        } else {
          if (flags & {{{ cDefine('O_DIRECTORY') }}}) return -{{{ cDefine('ENOTDIR') }}};
          if (writable && !(node.mode & 0o222)) return -{{{ cDefine('EACCES') }}};
          // Truncating needs write access: a read-only open leaves the file as it is.
          if (writable && (flags & {{{ cDefine('O_TRUNC') }}})) KavroFiles.resize(node, 0);
        }
      } else {
        if (!(flags & {{{ cDefine('O_CREAT') }}})) return -{{{ cDefine('ENOENT') }}};
        // O_CREAT makes only files: a name that must be a folder cannot be one.
        if (found.asFolder || (flags & {{{ cDefine('O_DIRECTORY') }}})) return -{{{ cDefine('EISDIR') }}};
        // The mode rules later opens only: the one that makes the file gets what it asked.
        node = KavroFiles.node(false, mode);
        KavroFiles.names.set(found.name, node);
      }
      var fd = 3; // the lowest free, as POSIX gives; 0 to 2 are the console's
      while (KavroFiles.fds[fd]) fd++;
      KavroFiles.fds[fd] = {node: node, name: found.name, position: 0, readable: readable, writable: writable,
                            append: (flags & {{{ cDefine('O_APPEND') }}}) !== 0};
      return fd;
    },
    // Fills a struct stat: the mode (file or folder, and the permission bits), the size,
    // the node's number and its time; every other field zero.
    stat: function(node, buf) {
      HEAPU8.fill(0, buf, buf + {{{ C_STRUCTS.stat.__size__ }}});
      var type = node.device ? {{{ cDefine('S_IFCHR') }}} : node.folder ? {{{ cDefine('S_IFDIR') }}} : {{{ cDefine('S_IFREG') }}};
      var size = node.size, id = node.id, seconds = (node.time / 1000) | 0;
      {{{ makeSetValue('buf', C_STRUCTS.stat.st_dev, '1', 'i32') }}};
      {{{ makeSetValue('buf', C_STRUCTS.stat.__st_ino_truncated, 'id', 'i32') }}};
      {{{ makeSetValue('buf', C_STRUCTS.stat.st_ino, 'id', 'i64') }}};
      {{{ makeSetValue('buf', C_STRUCTS.stat.st_mode, 'type | node.mode', 'i32') }}};
      {{{ makeSetValue('buf', C_STRUCTS.stat.st_nlink, '1', 'i32') }}};
      {{{ makeSetValue('buf', C_STRUCTS.stat.st_size, 'size', 'i64') }}};
      {{{ makeSetValue('buf', C_STRUCTS.stat.st_blksize, '4096', 'i32') }}};
      {{{ makeSetValue('buf', C_STRUCTS.stat.st_blocks, 'Math.ceil(size / 512)', 'i32') }}};
      {{{ makeSetValue('buf', C_STRUCTS.stat.st_atim.tv_sec, 'seconds', 'i32') }}};
      {{{ makeSetValue('buf', C_STRUCTS.stat.st_mtim.tv_sec, 'seconds', 'i32') }}};
      {{{ makeSetValue('buf', C_STRUCTS.stat.st_ctim.tv_sec, 'seconds', 'i32') }}};
      return 0;
    },
    statPath: function(path, buf) {
      var found = KavroFiles.resolve(path);
      if (typeof found === 'number') return found;
      return found.node ? KavroFiles.stat(found.node, buf) : -{{{ cDefine('ENOENT') }}};
    },
    // The node behind a descriptor (the console's for 0 to 2), or undefined.
    nodeOf: function(fd) {
      var file = KavroFiles.fds[fd];
      if (file) return file.node;
      return fd >= 0 && fd <= 2 ? KavroFiles.console : undefined;
    },
    // The console's bytes: each finished line to console.log (1) or console.warn (2).
    print: function(fd, bytes) {
      var line = KavroFiles.lines[fd];
      for (var i = 0; i < bytes.length; i++) {
        if (bytes[i] === 10) KavroFiles.endLine(fd);
        else line.push(bytes[i]);
      }
    },
    endLine: function(fd) {
      var line = KavroFiles.lines[fd];
      (fd === 1 ? out : err)(UTF8ArrayToString(line, 0, line.length));
      line.length = 0;
    },
    // A line begun and not ended goes out as it is (at a sync or a close).
    flush: function(fd) {
      if (KavroFiles.lines[fd].length) KavroFiles.endLine(fd);
    },
    // The store's side. A file's bytes put in under `name` (a copy; null removes the name):
    // a file of that name already open takes them in place, as a rewrite of it would.
    put: function(name, bytes) {
      var found = KavroFiles.resolve(name);
      if (typeof found === 'number' || (found.node && found.node.folder)) return;
      if (bytes === null) {
        if (found.node) KavroFiles.names.delete(found.name);
        return;
      }
      var node = found.node;
      if (!node) {
        node = KavroFiles.node(false, 0o666);
        KavroFiles.names.set(found.name, node);
      }
      if (KavroFiles.resize(node, bytes.length)) return;
      node.bytes.set(bytes);
    },
    // A copy of the bytes of the file `name`, or null when there is no such file.
    read: function(name) {
      var found = KavroFiles.resolve(name);
      if (typeof found === 'number' || !found.node || found.node.folder) return null;
      return found.node.bytes.slice(0, found.node.size);
    }
  },
  $KavroFiles__postset: 'KavroFiles.start();',

  __syscall_open__deps: ['$KavroFiles'],
  __syscall_open: function(path, flags, varargs) {
    var mode = varargs ? {{{ makeGetValue('varargs', 0, 'i32') }}} : 0;
    return KavroFiles.open(UTF8ToString(path), flags, mode);
  },

  __syscall_unlink__deps: ['$KavroFiles'],
  __syscall_unlink: function(path) {
    var found = KavroFiles.resolve(UTF8ToString(path));
    if (typeof found === 'number') return found;
    if (!found.node) return -{{{ cDefine('ENOENT') }}};
    if (found.node.folder) return -{{{ cDefine('EISDIR') }}};
    // Open descriptors keep the node: the bytes go when the last of them closes.
    KavroFiles.names.delete(found.name);
    return 0;
  },

  __syscall_chdir__deps: ['$KavroFiles'],
  __syscall_chdir: function(path) {
    var found = KavroFiles.resolve(UTF8ToString(path));
    if (typeof found === 'number') return found;
    if (!found.node) return -{{{ cDefine('ENOENT') }}};
    if (!found.node.folder) return -{{{ cDefine('ENOTDIR') }}};
    KavroFiles.cwd = found.name;
    return 0;
  },

  __syscall_mkdir__deps: ['$KavroFiles'],
  __syscall_mkdir: function(path, mode) {
    var found = KavroFiles.resolve(UTF8ToString(path));
    if (typeof found === 'number') return found;
    if (found.node) return -{{{ cDefine('EEXIST') }}};
    KavroFiles.names.set(found.name, KavroFiles.node(true, mode));
    return 0;
  },

  __syscall_getcwd__deps: ['$KavroFiles'],
  __syscall_getcwd: function(buf, size) {
    if (size === 0) return -{{{ cDefine('EINVAL') }}};
    var bytes = lengthBytesUTF8(KavroFiles.cwd) + 1;
    if (size < bytes) return -{{{ cDefine('ERANGE') }}};
    stringToUTF8(KavroFiles.cwd, buf, size);
    return bytes;
  },

  __syscall_getuid32: function() { return 0; },

  __syscall_stat64__deps: ['$KavroFiles'],
  __syscall_stat64: function(path, buf) {
    return KavroFiles.statPath(UTF8ToString(path), buf);
  },

  // Without links, lstat is stat.
  __syscall_lstat64__deps: ['$KavroFiles'],
  __syscall_lstat64: function(path, buf) {
    return KavroFiles.statPath(UTF8ToString(path), buf);
  },

  __syscall_fstat64__deps: ['$KavroFiles'],
  __syscall_fstat64: function(fd, buf) {
    var node = KavroFiles.nodeOf(fd);
    return node ? KavroFiles.stat(node, buf) : -{{{ cDefine('EBADF') }}};
  },

  __syscall_fstatat64__deps: ['$KavroFiles'],
  __syscall_fstatat64: function(dirfd, path, buf, flags) {
    path = UTF8ToString(path);
    var known = {{{ cDefine('AT_SYMLINK_NOFOLLOW') }}} | {{{ cDefine('AT_EMPTY_PATH') }}};
    if (flags & ~known) return -{{{ cDefine('EINVAL') }}};
    if (path === '' && (flags & {{{ cDefine('AT_EMPTY_PATH') }}})) {
      var node = KavroFiles.nodeOf(dirfd);
      return node ? KavroFiles.stat(node, buf) : -{{{ cDefine('EBADF') }}};
    }
    if (path[0] === '/' || dirfd === {{{ cDefine('AT_FDCWD') }}}) return KavroFiles.statPath(path, buf);
    var folder = KavroFiles.fds[dirfd];
    if (!folder) return -{{{ cDefine('EBADF') }}};
    if (!folder.node.folder) return -{{{ cDefine('ENOTDIR') }}};
    return KavroFiles.statPath(folder.name + '/' + path, buf);
  },

  __syscall_ftruncate64__deps: ['$KavroFiles'],
  __syscall_ftruncate64: function(fd, low, high) {
    var file = KavroFiles.fds[fd];
    if (!file) return fd >= 0 && fd <= 2 ? -{{{ cDefine('EINVAL') }}} : -{{{ cDefine('EBADF') }}};
    var length = high * 0x100000000 + (low >>> 0);
    if (length < 0 || !file.writable || file.node.folder) return -{{{ cDefine('EINVAL') }}};
    return -KavroFiles.resize(file.node, length);
  },

  fd_read__deps: ['$KavroFiles'],
  fd_read: function(fd, iov, iovcnt, pnum) {
    var num = 0;
    if (fd !== 0) { // the console has nothing to read
      var file = KavroFiles.fds[fd];
      if (!file || !file.readable) return {{{ cDefine('EBADF') }}};
      var node = file.node;
      if (node.folder) return {{{ cDefine('EISDIR') }}};
      for (var i = 0; i < iovcnt; i++) {
        var ptr = {{{ makeGetValue('iov', C_STRUCTS.iovec.iov_base, 'i32') }}};
        var len = {{{ makeGetValue('iov', C_STRUCTS.iovec.iov_len, 'i32') }}};
        iov += {{{ C_STRUCTS.iovec.__size__ }}};
        var n = Math.max(0, Math.min(len, node.size - file.position));
        HEAPU8.set(node.bytes.subarray(file.position, file.position + n), ptr);
        file.position += n;
        num += n;
        if (n < len) break;
      }
    }
    {{{ makeSetValue('pnum', 0, 'num', 'i32') }}};
    return 0;
  },

  // These replace the C library's console-only fd_write, its flushing at exit included.
  fd_write__deps: ['$KavroFiles'],
  fd_write__postset: '',
  fd_write: function(fd, iov, iovcnt, pnum) {
    var file = KavroFiles.fds[fd];
    var toConsole = !file && (fd === 1 || fd === 2);
    if (!toConsole && (!file || !file.writable)) return {{{ cDefine('EBADF') }}};
    var total = 0;
    for (var i = 0, at = iov; i < iovcnt; i++, at += {{{ C_STRUCTS.iovec.__size__ }}}) {
      total += {{{ makeGetValue('at', C_STRUCTS.iovec.iov_len, 'i32') }}};
    }
    if (!toConsole && total > 0) { // writing nothing changes nothing, wherever it is
      if (file.append) file.position = file.node.size;
      // A write past the end leaves zeros between the end and the write.
      var end = file.position + total;
      if (end > file.node.size) {
        var error = KavroFiles.resize(file.node, end);
        if (error) return error;
      }
      file.node.time = Date.now();
    }
    for (var j = 0; j < iovcnt; j++) {
      var ptr = {{{ makeGetValue('iov', C_STRUCTS.iovec.iov_base, 'i32') }}};
      var len = {{{ makeGetValue('iov', C_STRUCTS.iovec.iov_len, 'i32') }}};
      iov += {{{ C_STRUCTS.iovec.__size__ }}};
      var bytes = HEAPU8.subarray(ptr, ptr + len);
      if (toConsole) {
        KavroFiles.print(fd, bytes);
      } else if (len > 0) { // an empty piece may sit past the end, where there is no room
        file.node.bytes.set(bytes, file.position);
        file.position += len;
      }
    }
    {{{ makeSetValue('pnum', 0, 'total', 'i32') }}};
    return 0;
  },

  fd_seek__deps: ['$KavroFiles'],
  fd_seek: function(fd, {{{ defineI64Param('offset') }}}, whence, newOffset) {
    {{{ receiveI64ParamAsI32s('offset') }}}
    var file = KavroFiles.fds[fd];
    if (!file) return fd >= 0 && fd <= 2 ? {{{ cDefine('ESPIPE') }}} : {{{ cDefine('EBADF') }}};
    var offset = offset_high * 0x100000000 + (offset_low >>> 0);
    var base = whence === {{{ cDefine('SEEK_SET') }}} ? 0
      : whence === {{{ cDefine('SEEK_CUR') }}} ? file.position
      : whence === {{{ cDefine('SEEK_END') }}} ? file.node.size : NaN;
    var position = base + offset;
    if (!(position >= 0)) return {{{ cDefine('EINVAL') }}}; // before the start, or no such whence
    if (!Number.isSafeInteger(position)) return {{{ cDefine('EOVERFLOW') }}};
    // A position past the end is allowed: only a write there makes the file longer.
    file.position = position;
    {{{ makeSetValue('newOffset', 0, 'position', 'i64') }}};
    return 0;
  },

  fd_close__deps: ['$KavroFiles'],
  fd_close: function(fd) {
    if (KavroFiles.fds[fd]) {
      delete KavroFiles.fds[fd];
      return 0;
    }
    if (fd === 1 || fd === 2) {
      KavroFiles.flush(fd);
      return 0;
    }
    return fd === 0 ? 0 : {{{ cDefine('EBADF') }}};
  },

  // The table is the files' only home: there is nothing further to write them to. The
  // console writes out what it has of a line.
  fd_sync__deps: ['$KavroFiles'],
  fd_sync: function(fd) {
    if (KavroFiles.fds[fd]) return 0;
    if (fd === 1 || fd === 2) {
      KavroFiles.flush(fd);
      return 0;
    }
    return fd === 0 ? 0 : {{{ cDefine('EBADF') }}};
  }
});
