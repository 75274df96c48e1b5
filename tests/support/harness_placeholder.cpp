// The headless harness lives here; see harness.h once it exists.
namespace plumvale::test {}
