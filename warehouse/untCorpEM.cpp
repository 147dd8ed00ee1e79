// The warehouse-operator interchange engine.
