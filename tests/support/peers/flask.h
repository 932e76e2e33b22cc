// A Flask application on a free loopback port:
//
//     const Flask server("@app.get('/hello')\ndef hello(): return 'hello'");
//     fetch(server.url("/hello"));
#pragma once

#include "support/peers/server.h"

#include <string>

namespace corvane::test {

class Flask {
public:
    /// `routes` is Python code that finds `app`, `request` and `Response` defined.
    explicit Flask(const std::string& routes)
        : server_({"python3", "-c",
                   "from flask import Flask, Response, request\napp = Flask('peer')\n" + routes +
                       "\napp.run('127.0.0.1', " + port_.text() + ")"},
                  port_) {}

    std::string url(const std::string& path) const { return port_.url(path); }

private:
    ReservedPort port_;
    Server server_;
};

} // namespace corvane::test
