// Put before the program's generated JavaScript (--pre-js): the id of the
// build the script comes from, stamped in by stamp_build.js, for the page
// to compare with its own before it takes the program.
Module["buildId"] = "__BUILD_ID__";
