select ora_fn(7), "ora_arith"(), Ora_Decode(1, 1), ora_single(dummy) from dual where ora_concat() is null
