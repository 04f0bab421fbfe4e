SELECT TMP.CODIGO_AGENTE,
       TMP.NOME_FANTASIA_AGENTE,
       TMP.DATA_EMISSAO_PEDIDO,
       TMP.SEQUENCIAL_PEDIDO,
       TMP.CODIGO_CLIENTE,
       TMP.NOME_FANTASIA_CLIENTE,
       TMP.CODIGO_PRODUTO,
       TMP.DESCRICAO_PRODUTO,
       TMP.PESO_ITEM,
       tmp.quantidade_item,
       tmp.peso_devolvido,
       tmp.quantidade_devolvido,
       TMP.VALOR_UNITARIO_TABELA,
       TMP.VALOR_UNITARIO_VENDIDO,
       ROUND((TMP.PESO_ITEM - TMP.PESO_DEVOLVIDO) * TMP.VALOR_UNITARIO_TABELA,2)  VALOR_ITEM_TABELA,
       ROUND((TMP.PESO_ITEM - TMP.PESO_DEVOLVIDO) * TMP.VALOR_UNITARIO_VENDIDO,2)   VALOR_ITEM_VENDIDO,
       TMP.SALDO_FLEX,
       TMP.SITUACAO,
       CASE WHEN TMP.INDICE = 1 THEN TMP.DATA_EMISSAO_PEDIDO ELSE NULL END P_DATA_EMISSAO_PEDIDO,
       CASE WHEN TMP.INDICE = 1 THEN TMP.SEQUENCIAL_PEDIDO ELSE NULL END P_SEQUENCIAL_PEDIDO,
       CASE WHEN TMP.INDICE = 1 THEN TMP.CODIGO_CLIENTE ELSE NULL END P_CODIGO_CLIENTE,
       CASE WHEN TMP.INDICE = 1 THEN TMP.NOME_FANTASIA_CLIENTE ELSE NULL END P_NOME_FANTASIA_CLIENTE,
       count(*) over (partition by tmp.sequencial_pedido order by tmp.sequencial_pedido) INDICE
  FROM (

          SELECT T.CODIGO_AGENTE,
                 T.NOME_FANTASIA_AGENTE,
                 T.DATA_EMISSAO_PEDIDO,
                 T.SEQUENCIAL_PEDIDO,
                 T.CODIGO_CLIENTE,
                 T.NOME_FANTASIA_CLIENTE,
                 T.CODIGO_PRODUTO,
                 T.DESCRICAO_PRODUTO,
                 T.PESO_ITEM,
                 t.quantidade_item,
                 SUM(T.peso_devolvido) peso_devolvido,
                 SUM(T.quantidade_devolvido) quantidade_devolvido,
                 T.VALOR_UNITARIO_TABELA,
                 T.VALOR_UNITARIO_VENDIDO,
                 T.VALOR_ITEM_TABELA,
                 T.VALOR_ITEM_VENDIDO,
                 SUM(T.SALDO_FLEX) SALDO_FLEX,
                 T.SITUACAO,
                 ROW_NUMBER() OVER(PARTITION BY T.NOME_FANTASIA_AGENTE, T.SEQUENCIAL_PEDIDO ORDER BY T.NOME_FANTASIA_AGENTE ASC, T.SEQUENCIAL_PEDIDO) INDICE
            FROM (
          SELECT RP.CODIGO_REPRESENTANTE CODIGO_AGENTE,
                         RP.NOME_FANTASIA NOME_FANTASIA_AGENTE,
                         CC.DATA_EMISSAO_PEDIDO,
                         CC.SEQUENCIAL_PEDIDO,
                         CL.CODIGO_CLIENTE,
                         CL.NOME_FANTAZIA NOME_FANTASIA_CLIENTE,
                         PR.CODIGO_PRODUTO,
                         PR.DESCRICAO DESCRICAO_PRODUTO,
                         CASE WHEN IP.EXPEDIDO = 1 THEN
                           DECODE(NVL(IP.QUANTIDADE_PESO,0),0,IP.QUANTIDADE, NVL(IP.QUANTIDADE_PESO,0))
                         ELSE
                           DECODE(IP.TIPO_UNIDADE_MEDIDA, 'U', (IP.QUANTIDADE * NVL(IP.PESO_MEDIO_ESTOQUE,NVL(PR.PESO_LIQUIDO,0))) , NVL(IP.QUANTIDADE,0)) END PESO_ITEM,
                         CASE WHEN IP.EXPEDIDO = 1 THEN
                           DECODE(NVL(IP.QUANTIDADE_EXPEDIDO,0),0,IP.QUANTIDADE, NVL(IP.QUANTIDADE_EXPEDIDO,0))
                         ELSE
                           DECODE(IP.TIPO_UNIDADE_MEDIDA, 'U', IP.QUANTIDADE , (IP.QUANTIDADE / NVL(IP.PESO_MEDIO_ESTOQUE,NVL(PR.PESO_LIQUIDO,1)))) END QUANTIDADE_ITEM,
                         0 peso_devolvido,
                         0 quantidade_devolvido,
                         CC.VALOR_UNITARIO_TABELA,
                         CC.VALOR_UNITARIO_VENDIDO,
                         CC.VALOR_ITEM_TABELA,
                         CC.VALOR_ITEM_VENDIDO,
                         CC.SALDO_FLEX,
                         CC.SITUACAO
                    FROM KELBO_VEN.CONTA_CORRENTE_FLEX CC,
                         KELBO_VEN.PEDIDO PD,
                         KELBO_VEN.ITEM_PEDIDO IP,
                         KELBO_FIN.REPRESENTANTE RP,
                         KELBO_FIN.CLIENTE CL,
                         KELBO_VEN.PRODUTO PR
                  WHERE PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO
                    AND CL.CODIGO_CLIENTE = PD.CODIGO_CLIENTE
                    AND RP.CODIGO_REPRESENTANTE = PD.CODIGO_REPRESENTANTE
                    AND IP.SEQUENCIAL_ITEM_PEDIDO = CC.SEQUENCIAL_ITEM_PEDIDO
                    AND PD.SEQUENCIAL_PEDIDO = CC.SEQUENCIAL_PEDIDO
                    AND PD.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA, 0, PD.CODIGO_EMPRESA, :CODIGO_EMPRESA)
                    AND CL.CODIGO_CLIENTE = DECODE(:CODIGO_CLIENTE, 0, CL.CODIGO_CLIENTE, :CODIGO_CLIENTE)
                    AND CC.CODIGO_REPRESENTANTE = DECODE(:CODIGO_REPRESENTANTE, 0, CC.CODIGO_REPRESENTANTE, :CODIGO_REPRESENTANTE)
                    AND CC.DATA_EMISSAO_PEDIDO BETWEEN :DATA_INICIAL AND :DATA_FINAL
                    and ((cc.saldo_flex <> 0) or (:exibirSaldoZero = 1))

          UNION ALL

          SELECT RP.CODIGO_REPRESENTANTE CODIGO_AGENTE,
                         RP.NOME_FANTASIA NOME_FANTASIA_AGENTE,
                         CC.DATA_EMISSAO_PEDIDO,
                         CC.SEQUENCIAL_PEDIDO,
                         CL.CODIGO_CLIENTE,
                         CL.NOME_FANTAZIA NOME_FANTASIA_CLIENTE,
                         PR.CODIGO_PRODUTO,
                         PR.DESCRICAO DESCRICAO_PRODUTO,
                         CASE WHEN IP.EXPEDIDO = 1 THEN
                           DECODE(NVL(IP.QUANTIDADE_PESO,0),0,IP.QUANTIDADE, NVL(IP.QUANTIDADE_PESO,0))
                         ELSE
                           DECODE(IP.TIPO_UNIDADE_MEDIDA, 'U', (IP.QUANTIDADE * NVL(IP.PESO_MEDIO_ESTOQUE,NVL(PR.PESO_LIQUIDO,0))) , NVL(IP.QUANTIDADE,0)) END PESO_ITEM,
                         CASE WHEN IP.EXPEDIDO = 1 THEN
                           DECODE(NVL(IP.QUANTIDADE_EXPEDIDO,0),0,IP.QUANTIDADE, NVL(IP.QUANTIDADE_EXPEDIDO,0))
                         ELSE
                           DECODE(IP.TIPO_UNIDADE_MEDIDA, 'U', IP.QUANTIDADE , (IP.QUANTIDADE / NVL(IP.PESO_MEDIO_ESTOQUE,NVL(PR.PESO_LIQUIDO,1)))) END QUANTIDADE_ITEM,
                         IBO.PESO peso_devolvido,
                         ibo.quantidade quantidade_devolvido,
                         CC.VALOR_UNITARIO_TABELA,
                         CC.VALOR_UNITARIO_VENDIDO,
                         CC.VALOR_ITEM_TABELA,
                         CC.VALOR_ITEM_VENDIDO,
                         (ROUND(IBO.PESO * CC.VALOR_UNITARIO_VENDIDO,2) - ROUND(IBO.PESO * CC.VALOR_UNITARIO_TABELA,2)) * (-1) SALDO_FLEX,
                         CC.SITUACAO
                    FROM KELBO_VEN.CONTA_CORRENTE_FLEX CC,
                         KELBO_VEN.BOLETIM_OCORRENCIA_DEV BO,
                         KELBO_VEN.BOLETIM_OCORRENCIA_DEV_ITEM IBO,
                         KELBO_VEN.PEDIDO PD,
                         KELBO_VEN.ITEM_PEDIDO IP,
                         KELBO_FIN.REPRESENTANTE RP,
                         KELBO_FIN.CLIENTE CL,
                         KELBO_VEN.PRODUTO PR
                  WHERE BO.SEQUENCIAL_PEDIDO = CC.SEQUENCIAL_PEDIDO
                    AND IBO.ID_BOLETIM_OCORRENCIA_DEV = BO.ID_BOLETIM_OCORRENCIA_DEV
                    AND IBO.SEQUENCIAL_ITEM_PEDIDO = CC.SEQUENCIAL_ITEM_PEDIDO
                    AND PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO
                    AND CL.CODIGO_CLIENTE = PD.CODIGO_CLIENTE
                    AND RP.CODIGO_REPRESENTANTE = PD.CODIGO_REPRESENTANTE
                    AND IP.SEQUENCIAL_ITEM_PEDIDO = CC.SEQUENCIAL_ITEM_PEDIDO
                    AND PD.SEQUENCIAL_PEDIDO = CC.SEQUENCIAL_PEDIDO
                    AND PD.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA, 0, PD.CODIGO_EMPRESA, :CODIGO_EMPRESA)
                    AND CL.CODIGO_CLIENTE = DECODE(:CODIGO_CLIENTE, 0, CL.CODIGO_CLIENTE, :CODIGO_CLIENTE)
                    AND CC.CODIGO_REPRESENTANTE = DECODE(:CODIGO_REPRESENTANTE, 0, CC.CODIGO_REPRESENTANTE, :CODIGO_REPRESENTANTE)
                    AND CC.DATA_EMISSAO_PEDIDO BETWEEN :DATA_INICIAL AND :DATA_FINAL
                    and ((cc.saldo_flex <> 0) or (:exibirSaldoZero = 1))
          )T GROUP BY T.CODIGO_AGENTE,
                 T.NOME_FANTASIA_AGENTE,
                 T.DATA_EMISSAO_PEDIDO,
                 T.SEQUENCIAL_PEDIDO,
                 T.CODIGO_CLIENTE,
                 T.NOME_FANTASIA_CLIENTE,
                 T.CODIGO_PRODUTO,
                 T.DESCRICAO_PRODUTO,
                 t.quantidade_item,
                 T.PESO_ITEM,
                 T.VALOR_UNITARIO_TABELA,
                 T.VALOR_UNITARIO_VENDIDO,
                 T.VALOR_ITEM_TABELA,
                 T.VALOR_ITEM_VENDIDO,
                 T.SITUACAO
            ORDER BY T.NOME_FANTASIA_AGENTE ASC, T.SEQUENCIAL_PEDIDO

        ) TMP
 ORDER BY TMP.NOME_FANTASIA_AGENTE, TMP.SEQUENCIAL_PEDIDO, TMP.INDICE