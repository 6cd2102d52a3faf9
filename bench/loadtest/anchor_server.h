// The yardstick of the load test: a minimal HTTP/1.1 server on one thread (epoll) that
// answers every request with the same 200, so that the report server's figures can be told
// as a share of what this machine's loopback and load tool allow.
#pragma once

namespace loadtest {

// Listens on 127.0.0.1:port (0 picks one), prints "anchor listening on port N" and serves
// until SIGINT or SIGTERM. Returns the exit code.
int RunAnchorServer(int port);

}  // namespace loadtest
