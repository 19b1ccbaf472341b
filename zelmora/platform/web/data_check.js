// Runs before everything else of the program's script: hands the data package
// over to the loader once it is known whole, so that a missing or damaged one
// ends the run plainly instead of leaving a program that never starts. Under
// node the package is read here, beside the script; in a page, page.html has
// fetched it (Module.zelmoraData).
var Module = typeof Module != 'undefined' ? Module : {};
Module.getPreloadedPackage = function (name, size) {
  // What ends a run that cannot start: exit code 97 under node, the reason on the page.
  function fail(why) {
    var message = 'the data package ' + name + ' ' + why;
    if (typeof window === 'object') {
      if (Module.zelmoraFailed) Module.zelmoraFailed(message + '.');
      throw new Error('The program cannot start: ' + message);
    }
    console.error('cannot start: ' + message);
    process.exit(97);
  }
  var data;
  if (typeof window === 'object') {
    data = Module.zelmoraData;
    if (!data) return null;  // a page of its own making: the loader fetches the package itself
    Module.zelmoraData = null;
  } else if (typeof process === 'object' && typeof require === 'function') {
    var file = require('path').resolve(__dirname, name);
    try {
      var bytes = require('fs').readFileSync(file);
      data = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length);
    } catch (error) {
      fail('cannot be read (' + file + ': ' + error.code + ')');
    }
  } else {
    return null;
  }
  if (data.byteLength !== size) fail('is damaged: ' + data.byteLength + ' bytes, the program was built with ' + size);
  return data;
};
