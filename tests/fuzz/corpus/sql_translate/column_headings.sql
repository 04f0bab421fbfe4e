select a + 1, nvl(b, 0), (select max(a) from kelbo.t), x.* from (select a * 2 from kelbo.t) x union all select 1, 2, 3, 4 from dual
