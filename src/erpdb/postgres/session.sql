-- The session handshake on a server: each connection sees and changes only the rows it
-- wrote, so two host programs starting at once never read each other's parameters.
-- A connection is known by a random key the client sets when it connects.
ALTER TABLE "TAVRO"."TAVRO_SESSION" RENAME TO "TAVRO_SESSION_CONEXAO";
ALTER TABLE "TAVRO"."TAVRO_SESSION_CONEXAO"
    ADD COLUMN "SESSAO" varchar(36) NOT NULL DEFAULT current_setting('tavro.sessao');
CREATE INDEX "IX_TAVRO_SESSION_SESSAO" ON "TAVRO"."TAVRO_SESSION_CONEXAO" ("SESSAO");
CREATE VIEW "TAVRO"."TAVRO_SESSION" AS
    SELECT "NAME", "C_VALUE", "N_VALUE" FROM "TAVRO"."TAVRO_SESSION_CONEXAO"
    WHERE "SESSAO" = current_setting('tavro.sessao')
    WITH CHECK OPTION;
