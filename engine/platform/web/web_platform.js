// The page side of the web platform layer (run ahead of the game's own script):
// the data folder on IndexedDB, filled before the game starts; the language from ?lang= or the browser.
var ORBIS_DATA_DIR = '/data';
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir(ORBIS_DATA_DIR);
  FS.mount(IDBFS, {}, ORBIS_DATA_DIR);
  addRunDependency('orbis-data-folder');
  FS.syncfs(true, function (error) {
    if (error) {
      // The game still runs; what it saves lasts only as long as the tab.
      console.error('IndexedDB: the saved data could not be read: ' + error);
    }
    removeRunDependency('orbis-data-folder');
  });
  var lang = Module['orbisLanguage'];
  if (lang) {
    ENV['LANG'] = lang;
  }
});
