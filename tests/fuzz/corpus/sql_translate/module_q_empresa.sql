select * from(
select codigo_empresa,
       to_char(codigo_empresa,'09')||' - '||razao_social razao_social
from kelbo_fis.empresa
where KELBO.PERMISSAO_EMPRESA( empresa.codigo_empresa) = 1
union all
select 0 codigo_empresa,
       to_char(0,'09') || ' - <Todas>' razao_social
   from dual       
)order by razao_social