// The lookup library: search button and search form.
