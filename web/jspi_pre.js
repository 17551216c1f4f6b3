// The jspi engine (cmake/web.cmake): an EM_ASYNC_JS wait's body is
// `return Asyncify.handleAsync(async () => ...)`; without ASYNCIFY, its
// promise is handed back as it is, and the page makes every such import
// suspending (web/page/quorvale-engine.js).
var Asyncify = { handleAsync: function(startAsync) { return startAsync(); } };
