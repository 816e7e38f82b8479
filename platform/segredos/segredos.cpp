// sealed secrets and password hashes
