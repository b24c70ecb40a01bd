/* tarnex.dravel stand-in: BytesAsStream, a file object over an in-memory buffer. It is deliberately outside
   the io class tree, so the family's stream converter has to recognise it by name. */
#include "companion.h"

/* Builds an extension module whose behaviour is written in Python: the C side creates an empty
   module and runs an embedded source string inside its namespace. The init function checks for a
   refused import first, then creates the module, then fills it, and hands back either a finished
   module or NULL with an exception set. The class defined by the source keeps three pieces of
   state, a bytearray, a position and a closed flag, and its file operations work through them. The
   position is never negative but may lie beyond the end of the buffer. */
#define MODULE_NAME "tarnex.dravel"

/* The adjacent literals join into one string before Python parses it, so each piece must carry its
   own newline and indentation. A write past the end fills the gap with zeros: with 3 bytes held,
   seek(5) then write(b'ab') adds 2 zero bytes, stores at 5 to 7 and leaves the position at 7. A
   read past the end returns b'' and does not pull the position back. readinto casts its target to
   bytes so that len(target) counts bytes, not items. truncate leaves the position alone, and close
   only sets the flag, which is why getvalue still works. */
static const char source[] =
    "import operator as _operator\n"
    "\n"
    "\n"
    "class BytesAsStream:\n"
    "    \"\"\"BytesAsStream(initial=b'')\n"
    "\n"
    "    A readable, writable, seekable file object over an in-memory buffer. Not an io.RawIOBase nor an\n"
    "    io.BufferedIOBase. The value stays readable with getvalue() after close().\"\"\"\n"
    "\n"
    "    def __init__(self, initial=b''):\n"
    "        self._buffer = bytearray(initial)\n"
    "        self._position = 0\n"
    "        self._closed = False\n"
    "\n"
    "    def __repr__(self):\n"
    "        state = 'closed' if self._closed else 'position=%d' % self._position\n"
    "        return '<%s.%s size=%d %s>' % (type(self).__module__, type(self).__qualname__,\n"
    "                                      len(self._buffer), state)\n"
    "\n"
    "    def _check_open(self):\n"
    "        if self._closed:\n"
    "            raise ValueError('I/O operation on closed file.')\n"
    "\n"
    "    @property\n"
    "    def closed(self):\n"
    "        return self._closed\n"
    "\n"
    "    def readable(self):\n"
    "        self._check_open()\n"
    "        return True\n"
    "\n"
    "    def writable(self):\n"
    "        self._check_open()\n"
    "        return True\n"
    "\n"
    "    def seekable(self):\n"
    "        self._check_open()\n"
    "        return True\n"
    "\n"
    "    def write(self, b):\n"
    "        self._check_open()\n"
    "        # The buffer may be lent only for this call: copy it out at once.\n"
    "        with memoryview(b) as view:\n"
    "            data = view.tobytes()\n"
    "        start = self._position\n"
    "        if start > len(self._buffer):\n"
    "            self._buffer.extend(bytes(start - len(self._buffer)))\n"
    "        self._buffer[start:start + len(data)] = data\n"
    "        self._position = start + len(data)\n"
    "        return len(data)\n"
    "\n"
    "    def readinto(self, b):\n"
    "        self._check_open()\n"
    "        with memoryview(b) as view, view.cast('B') as target:\n"
    "            data = self._buffer[self._position:self._position + len(target)]\n"
    "            target[:len(data)] = data\n"
    "        self._position += len(data)\n"
    "        return len(data)\n"
    "\n"
    "    def read(self, size=-1):\n"
    "        self._check_open()\n"
    "        size = -1 if size is None else _operator.index(size)\n"
    "        start = min(self._position, len(self._buffer))\n"
    "        end = len(self._buffer) if size < 0 else min(start + size, len(self._buffer))\n"
    "        self._position = max(self._position, end)\n"
    "        return bytes(self._buffer[start:end])\n"
    "\n"
    "    def readall(self):\n"
    "        return self.read()\n"
    "\n"
    "    def seek(self, offset, whence=0):\n"
    "        self._check_open()\n"
    "        offset = _operator.index(offset)\n"
    "        if whence == 0:\n"
    "            position = offset\n"
    "        elif whence == 1:\n"
    "            position = self._position + offset\n"
    "        elif whence == 2:\n"
    "            position = len(self._buffer) + offset\n"
    "        else:\n"
    "            raise ValueError('invalid whence (%r, should be 0, 1 or 2)' % (whence,))\n"
    "        if position < 0:\n"
    "            raise ValueError('negative seek value %d' % position)\n"
    "        self._position = position\n"
    "        return position\n"
    "\n"
    "    def tell(self):\n"
    "        self._check_open()\n"
    "        return self._position\n"
    "\n"
    "    def truncate(self, size=None):\n"
    "        self._check_open()\n"
    "        size = self._position if size is None else _operator.index(size)\n"
    "        if size < 0:\n"
    "            raise ValueError('negative size value %d' % size)\n"
    "        # Like a file, and unlike io.BytesIO, a larger size extends with zero bytes.\n"
    "        if size < len(self._buffer):\n"
    "            del self._buffer[size:]\n"
    "        else:\n"
    "            self._buffer.extend(bytes(size - len(self._buffer)))\n"
    "        return size\n"
    "\n"
    "    def flush(self):\n"
    "        self._check_open()\n"
    "\n"
    "    def close(self):\n"
    "        self._closed = True\n"
    "\n"
    "    def getvalue(self):\n"
    "        return bytes(self._buffer)\n"
    "\n"
    "    def __enter__(self):\n"
    "        self._check_open()\n"
    "        return self\n"
    "\n"
    "    def __exit__(self, *exc_info):\n"
    "        self.close()\n";

/* The size of -1 says the module has no per-module state and does not support being set up more
   than once per process. The method table is NULL because the embedded source supplies the
   contents. */
static struct PyModuleDef dravel_def = {
    PyModuleDef_HEAD_INIT, MODULE_NAME, "Stand-in for the tarnex bytes-as-stream companion module.", -1, NULL,
};

/* Returns 0, or -1 with the Python exception left set for the caller. Nothing is rolled back here;
   the caller drops the half-filled module. */
static int dravel_fill(PyObject *module)
{
    /* The class statement and names such as bytearray are looked up through `__builtins__` in
       these globals, so the entry is put there when absent and left alone when present.
       PyEval_GetBuiltins gives a borrowed reference and the dictionary takes its own, so nothing
       needs releasing. */
    PyObject *globals = PyModule_GetDict(module);   /* borrowed */
    if (PyDict_GetItemString(globals, "__builtins__") == NULL
        && PyDict_SetItemString(globals, "__builtins__", PyEval_GetBuiltins()) < 0)
        return -1;
    /* The module dictionary serves as both globals and locals, so the top-level names,
       BytesAsStream and `_operator`, become module attributes. The class also takes its
       `__module__` from the `__name__` found there, which its repr prints. */
    PyObject *result = PyRun_String(source, Py_file_input, globals, globals);
    if (result == NULL)
        return -1;
    /* Running in file mode yields None on success; only the reference has to be given up. */
    Py_DECREF(result);
    return 0;
}

COMPANION_INIT(dravel)
{
    /* Checked before anything is created, so a refusal leaves no module to release. */
    if (companion_check_refused("dravel") < 0)
        return NULL;
    PyObject *module = PyModule_Create(&dravel_def);
    /* Py_CLEAR both releases the module and sets the variable to NULL, so the single return below
       reports failure with the exception from the fill still set. */
    if (module != NULL && dravel_fill(module) < 0)
        Py_CLEAR(module);
    return module;
}
