-- parola holds an Argon2id hash string (about a hundred characters). A user table carried over
-- from an older installation may keep a narrower column, which cannot take the hash the login
-- stores in place of a plain-text password.
ALTER TABLE `user` MODIFY parola VARCHAR(255) NOT NULL;
