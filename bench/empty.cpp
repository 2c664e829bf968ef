// Nothing: a shared library whose only cost is being found, mapped and relocated by the loader.
