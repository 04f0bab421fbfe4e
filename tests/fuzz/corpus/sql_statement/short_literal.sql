insert into kelbo.t (a) values (0.23226049)
